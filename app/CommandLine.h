#pragma once

// The command line of both programs, read with getopt_long: `--name value`, `--name=value` and `--`
// all work; a bad value, an unknown option or a stray argument ends the program with one line on
// standard error and status 2. Every program answers `--help` and `--version`.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tg::cli {

constexpr int kUsageError = 2;

struct Option {
  std::string name;   // without the dashes
  std::string value;  // what the value is called in the help ("DIR"); empty for a flag
  std::string help;   // one line
  // Takes the value (empty for a flag): an empty answer accepts it, anything else is the complaint.
  std::function<std::string(const std::string& value)> take;
};

struct Program {
  std::string name;
  std::string version;
  std::string summary;   // the lines under the usage line
  std::string epilogue;  // after the options: files, environment
  std::vector<Option> options;
};

// The whole help text, as `--help` prints it.
std::string help(const Program& program);

// Reads the arguments into the options. Empty when the program goes on; otherwise the status to
// exit with, once the help, the version or the complaint has been printed.
std::optional<int> parse(const Program& program, int argc, char** argv, std::FILE* out = stdout,
                         std::FILE* err = stderr);

// A decimal integer from `min` to `max`, the whole text and nothing else.
std::optional<int64_t> integer(const std::string& text, int64_t min, int64_t max);
// A finite decimal number from `min` to `max`, the whole text and nothing else.
std::optional<double> real(const std::string& text, double min, double max);

}  // namespace tg::cli
