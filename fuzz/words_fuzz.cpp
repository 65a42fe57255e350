// The driver's command words: the split of a line and the numbers read from its words. The words
// put back together with single spaces give the line, and a number that reads is finite.

#include <cmath>
#include <cstdint>
#include <string>

#include "app/driver/Words.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(tgfuzz::text(data, size));
  const std::vector<std::string> words = tg::words::split(line);
  tgfuzz::check(!words.empty(), "a line has a word, perhaps empty");
  std::string joined;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) joined += ' ';
    joined += words[i];
    tgfuzz::check(words[i].find(' ') == std::string::npos, "no word holds a space");
    if (const auto d = tg::words::number(words[i])) tgfuzz::check(std::isfinite(*d), "finite");
    if (const auto n = tg::words::integer(words[i]))
      tgfuzz::check(std::to_string(*n) == words[i] || words[i][0] == '0' || words[i][0] == '-',
                    "an integer is its digits");
  }
  tgfuzz::check(joined == line, "the words give the line back");
  return 0;
}
