#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tg::words {

// The words of a command line, split at single spaces (two spaces in a row give an empty word).
std::vector<std::string> split(const std::string& line);
// A finite decimal number, the whole word and nothing else.
std::optional<double> number(const std::string& word);
// A decimal integer, the whole word and nothing else.
std::optional<int64_t> integer(const std::string& word);

}  // namespace tg::words
