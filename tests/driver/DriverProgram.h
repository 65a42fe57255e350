#pragma once

// The driver as a program of its own, started the way a script starts it, for the tests of what
// only the whole program does: its options, its exit, its folder.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/TempDir.h"

namespace tg::testing {

struct Outcome {
  std::vector<std::string> lines;  // standard output (with standard error when asked)
  int status = -1;                 // exit status
};

// Runs the driver with these arguments and this text on its standard input.
inline Outcome runDriver(const std::string& args, const std::string& input,
                         bool withStderr = false) {
  tgtest::TempDir scratch;
  const std::string inputFile = scratch.path() + "/input.txt";
  std::ofstream(inputFile) << input;
  std::string command = std::string("'") + TG_DRIVER_PATH + "' " + args + " < '" + inputFile + "'" +
                        (withStderr ? " 2>&1" : " 2>/dev/null");
  Outcome out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::string line;
  for (int c; (c = fgetc(pipe)) != EOF;) {
    if (c == '\n') {
      out.lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  if (!line.empty()) out.lines.push_back(line);
  int raw = pclose(pipe);
  out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

}  // namespace tg::testing
