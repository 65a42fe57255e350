/*
 * Converts single values to words and back, and walks a text line by line. The readers of numbers
 * accept a word only when the whole of it converts, and answer false otherwise. LineReader splits
 * the text into lines once, then hands them out in order.
 */
#include "shell/SavedLines.h"

#include <array>
#include <cmath>

#include "platform/compat/CharConv.h"

namespace tg::saved {

// to_chars gives the shortest text that reads back as the same float, such as 0.1 for 0.1f.
std::string number(float v) {
  std::array<char, 32> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
  return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
}

std::string hex(uint64_t v) {
  std::array<char, 24> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, 16);
  return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
}

// Sixteen hex digits fill 64 bits, so a longer word is refused. out counts only when the answer is
// true.
bool hexKey(const std::string& word, uint64_t& out) {
  const char* end = word.data() + word.size();
  if (word.empty() || word.size() > 16) return false;
  auto [ptr, ec] = std::from_chars(word.data(), end, out, 16);
  return ec == std::errc{} && ptr == end;
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t space = line.find(' ', start);
    // With no space left the length runs past the end and substr stops there. Two spaces in a row
    // give an empty word, and an empty line gives one too, so words[0] is there for the callers
    // below.
    out.push_back(line.substr(start, space - start));
    if (space == std::string::npos) return out;
    start = space + 1;
  }
}

// 3000000000 converts in 64 bits and then fails against high. Both bounds must fit in 32 bits, or
// the cast would change the value.
bool integer(const std::string& word, int64_t low, int64_t high, int32_t& out) {
  int64_t v = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, v);
  if (word.empty() || ec != std::errc{} || ptr != end || v < low || v > high) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool real(const std::string& word, float low, float high, float& out) {
  float v = 0;
  const char* end = word.data() + word.size();
  if (word.empty() || word[0] == '+') return false;
  auto [ptr, ec] = std::from_chars(word.data(), end, v);
  // NaN would pass both range tests, as comparisons with it are false, so isfinite is needed as
  // well.
  if (ec != std::errc{} || ptr != end || !std::isfinite(v) || v < low || v > high) return false;
  out = v;
  return true;
}

LineReader::LineReader(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      cut_ = true;  // the last line has no end: the file was cut
      break;
    }
    lines_.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// The line is used up even when it does not match, so a caller with a choice looks ahead first.
bool LineReader::line(const std::string& key, size_t count, std::vector<std::string>& words) {
  if (done()) return false;
  words = split(lines_[next_++]);
  return words.size() == count && words[0] == key;
}

bool LineReader::words(const std::string& key, std::vector<std::string>& words) {
  if (done()) return false;
  words = split(lines_[next_++]);
  return words[0] == key;
}

bool LineReader::next(const std::string& key) const {
  return !done() && split(lines_[next_])[0] == key;
}

}  // namespace tg::saved
