#pragma once

// A WAV file written for a test, with a chunk of notes before its samples, as editors write them.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace tgtest {

inline void putLittleEndian(std::ofstream& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(v >> (8 * i) & 0xff));
}

inline std::string writeWav(const std::string& path, int rate, int channels, int bits,
                            const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  out << "RIFF";
  putLittleEndian(out, 4 + 8 + 16 + 8 + 4 + 8 + data, 4);
  out << "WAVEfmt ";
  putLittleEndian(out, 16, 4);
  putLittleEndian(out, 1, 2);
  putLittleEndian(out, static_cast<uint32_t>(channels), 2);
  putLittleEndian(out, static_cast<uint32_t>(rate), 4);
  putLittleEndian(out, static_cast<uint32_t>(rate * channels * bits / 8), 4);
  putLittleEndian(out, static_cast<uint32_t>(channels * bits / 8), 2);
  putLittleEndian(out, static_cast<uint32_t>(bits), 2);
  out << "LIST";
  putLittleEndian(out, 3, 4);
  out << "abc" << '\0';  // odd-sized: padded to an even length
  out << "data";
  putLittleEndian(out, data, 4);
  for (int16_t s : samples) putLittleEndian(out, static_cast<uint16_t>(s), 2);
  return path;
}

}  // namespace tgtest
