#pragma once

// The words and lines of the kept game's file: numbers written so that they read back the very
// same, and a reader that takes the lines one after another and refuses anything out of range.

#include <cstdint>
#include <string>
#include <vector>

namespace tg::saved {

// The shortest text that reads back as the very same float.
std::string number(float v);
// A 64-bit key in hexadecimal, and back.
std::string hex(uint64_t v);
bool hexKey(const std::string& word, uint64_t& out);
std::vector<std::string> split(const std::string& line);
bool integer(const std::string& word, int64_t low, int64_t high, int32_t& out);
bool real(const std::string& word, float low, float high, float& out);

class LineReader {
 public:
  explicit LineReader(const std::string& text);
  bool cut() const { return cut_; }
  bool done() const { return next_ >= lines_.size(); }
  // The words of the next line, which must begin with `key` and hold `count` words in all.
  bool line(const std::string& key, size_t count, std::vector<std::string>& words);
  // The words of the next line, which must begin with `key`, however many they are.
  bool words(const std::string& key, std::vector<std::string>& words);
  // Whether the next line begins with the word `key`.
  bool next(const std::string& key) const;
  const std::string& peek() const { return lines_[next_]; }
  void skip() { ++next_; }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
  bool cut_ = false;
};

}  // namespace tg::saved
