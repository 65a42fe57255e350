#pragma once

// A one-line progress bar for a terminal: the bar, the games done of all, games a second and the
// time left, drawn over itself at most 10 times a second and cleared at the end.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tg::lab {

class ProgressBar {
 public:
  using Clock = std::chrono::steady_clock;

  // Draws on `out` only when `enabled`; `columns` is the width of the line.
  ProgressBar(int64_t total, std::FILE* out, bool enabled, int columns = 80);
  ~ProgressBar() { clear(); }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // Redraws with `done` games done, unless it drew less than a tenth of a second ago.
  void update(int64_t done);
  // Takes the line away, once.
  void clear();

  // The line for `done` of `total` games after `seconds`, at most `columns` wide.
  static std::string line(int64_t done, int64_t total, double seconds, int columns);
  // The terminal's width on this descriptor, or 80.
  static int terminalColumns(int fd);

 private:
  int64_t total_;
  std::FILE* out_;
  bool enabled_;
  bool drawn_ = false;
  int columns_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point lastDraw_{};
};

}  // namespace tg::lab
