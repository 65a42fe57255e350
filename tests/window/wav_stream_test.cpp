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
#include "tests/window/WavFile.h"

namespace {

std::vector<int16_t> readAll(tg::WavStream& s, size_t block) {
  std::vector<int16_t> all, buf(block);
  while (size_t n = s.read(buf.data(), block))
    all.insert(all.end(), buf.begin(), buf.begin() + static_cast<long>(n));
  return all;
}

TEST(WavStreamTest, ReadsTheSamplesInBlocksToTheEndAndRewinds) {
  tgtest::TempDir dir(tgtest::TempDir::forTest("wav-stream"));
  const std::vector<int16_t> stereo{1, -1, 2, -2, 300, -300, 32767, -32768};
  tg::WavStream s(tgtest::writeWav((dir / "s.wav").string(), 44100, 2, 16, stereo), 44100, 2);
  ASSERT_EQ(s.failure(), "");
  EXPECT_EQ(readAll(s, 3), stereo);  // the last block is short
  ASSERT_TRUE(s.rewind());
  EXPECT_EQ(readAll(s, 100), stereo);

  tg::WavStream mono(tgtest::writeWav((dir / "m.wav").string(), 44100, 1, 16, {5, -6, 7}), 44100,
                     2);
  ASSERT_EQ(mono.failure(), "");
  EXPECT_EQ(readAll(mono, 4), (std::vector<int16_t>{5, 5, -6, -6, 7, 7}));
}

TEST(WavStreamTest, AFileThatIsNotTheDevicesFormatIsRefusedWithAReason) {
  tgtest::TempDir dir(tgtest::TempDir::forTest("wav-stream-refused"));
  std::ofstream(dir / "text.wav") << "not a sound";
  const std::string files[] = {tgtest::writeWav((dir / "rate.wav").string(), 22050, 2, 16, {1, 2}),
                               tgtest::writeWav((dir / "bits.wav").string(), 44100, 2, 8, {1, 2}),
                               (dir / "text.wav").string(), (dir / "none.wav").string()};
  for (const std::string& f : files) {
    tg::WavStream s(f, 44100, 2);
    EXPECT_NE(s.failure(), "") << f;
    int16_t buf[4];
    EXPECT_EQ(s.read(buf, 4), 0u) << f;
  }
}

}  // namespace
