// The music's reader: the samples of a WAV file found past the chunks before them, given in
// blocks to its end, a mono file on both sides, a rewind back to the first sample, and a file of
// another rate or width refused with a reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/WavStream.h"
#include "tests/TempDir.h"

namespace {

void put(std::ofstream& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(v >> (8 * i) & 0xff));
}

// A WAV file with a chunk of notes before its samples, as editors write them.
std::string writeWav(const std::string& path, int rate, int channels, int bits,
                     const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  out << "RIFF";
  put(out, 4 + 8 + 16 + 8 + 4 + 8 + data, 4);
  out << "WAVEfmt ";
  put(out, 16, 4);
  put(out, 1, 2);
  put(out, static_cast<uint32_t>(channels), 2);
  put(out, static_cast<uint32_t>(rate), 4);
  put(out, static_cast<uint32_t>(rate * channels * bits / 8), 4);
  put(out, static_cast<uint32_t>(channels * bits / 8), 2);
  put(out, static_cast<uint32_t>(bits), 2);
  out << "LIST";
  put(out, 3, 4);
  out << "abc" << '\0';  // odd-sized: padded to an even length
  out << "data";
  put(out, data, 4);
  for (int16_t s : samples) put(out, static_cast<uint16_t>(s), 2);
  return path;
}

std::vector<int16_t> readAll(tg::WavStream& s, size_t block) {
  std::vector<int16_t> all, buf(block);
  while (size_t n = s.read(buf.data(), block))
    all.insert(all.end(), buf.begin(), buf.begin() + static_cast<long>(n));
  return all;
}

TEST(WavStreamTest, ReadsTheSamplesInBlocksToTheEndAndRewinds) {
  tgtest::TempDir dir(tgtest::TempDir::forTest("wav-stream"));
  const std::vector<int16_t> stereo{1, -1, 2, -2, 300, -300, 32767, -32768};
  tg::WavStream s(writeWav((dir / "s.wav").string(), 44100, 2, 16, stereo), 44100, 2);
  ASSERT_EQ(s.failure(), "");
  EXPECT_EQ(readAll(s, 3), stereo);  // the last block is short
  ASSERT_TRUE(s.rewind());
  EXPECT_EQ(readAll(s, 100), stereo);

  tg::WavStream mono(writeWav((dir / "m.wav").string(), 44100, 1, 16, {5, -6, 7}), 44100, 2);
  ASSERT_EQ(mono.failure(), "");
  EXPECT_EQ(readAll(mono, 4), (std::vector<int16_t>{5, 5, -6, -6, 7, 7}));
}

TEST(WavStreamTest, AFileThatIsNotTheDevicesFormatIsRefusedWithAReason) {
  tgtest::TempDir dir(tgtest::TempDir::forTest("wav-stream-refused"));
  std::ofstream(dir / "text.wav") << "not a sound";
  const std::string files[] = {writeWav((dir / "rate.wav").string(), 22050, 2, 16, {1, 2}),
                               writeWav((dir / "bits.wav").string(), 44100, 2, 8, {1, 2}),
                               (dir / "text.wav").string(), (dir / "none.wav").string()};
  for (const std::string& f : files) {
    tg::WavStream s(f, 44100, 2);
    EXPECT_NE(s.failure(), "") << f;
    int16_t buf[4];
    EXPECT_EQ(s.read(buf, 4), 0u) << f;
  }
}

}  // namespace
