/*
 * Cuts a driver command line into words, and reads a word as a number only when all of it parses.
 */
#include "app/driver/Words.h"

#include <cmath>

#include "platform/compat/CharConv.h"

namespace tg::words {

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t space = line.find(' ', start);
    // For the last word space is npos, and substr cuts the oversized count at the line's end.
    out.push_back(line.substr(start, space - start));
    if (space == std::string::npos) return out;
    start = space + 1;
  }
}

std::optional<double> number(const std::string& word) {
  if (word.empty() || word[0] == '+') return std::nullopt;
  double d = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, d);
  // from_chars can read "inf" and "nan", which isfinite turns away; "12x" stops before end.
  if (ec != std::errc{} || ptr != end || !std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<int64_t> integer(const std::string& word) {
  int64_t v = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, v);
  if (word.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return v;
}

}  // namespace tg::words
