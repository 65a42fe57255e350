/*
 * Shows progress on a single terminal line that is drawn over itself. update() limits how often it
 * draws and measures the time since construction, line() builds the text from its arguments alone,
 * and clear() wipes it. Whether a line now stands on the terminal is kept in one flag, which both
 * drawing and clearing consult. Nothing here is locked, so one thread should make the calls.
 */
#include "tools/lab/ProgressBar.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <cmath>

#include "tools/lab/Numbers.h"

namespace tg::lab {

namespace {

// Rounds up, so a fraction of a second left still shows 0:01; 3725 seconds become 1:02:05.
std::string duration(double seconds) {
  const auto s = static_cast<int64_t>(std::ceil(seconds));
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
  return text;
}

// Right-aligned in `width` characters.
std::string padded(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

ProgressBar::ProgressBar(int64_t total, std::FILE* out, bool enabled, int columns)
    : total_(total), out_(out), enabled_(enabled), columns_(columns) {}

std::string ProgressBar::line(int64_t done, int64_t total, double seconds, int columns) {
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  // Every field at a fixed width, so that the bar keeps its length from one drawing to the next.
  const std::string all = std::to_string(total);
  std::string tail = " " + padded(std::to_string(done), all.size()) + "/" + all + " games  " +
                     padded(significant(rate), 7) + " games/s  ";
  // With 50 of 200 games done in 10 seconds the rate is 5, and the other 150 need 0:30. Until a
  // game is done there is no rate to divide by.
  std::string left = done >= total ? "done"
                     : rate > 0    ? duration(static_cast<double>(total - done) / rate) + " left"
                                   : "--:-- left";
  tail += left + std::string(left.size() < 12 ? 12 - left.size() : 0, ' ');
  // The bar takes what the numbers leave, between 10 and 40 cells; the line stays short of the
  // last column, where a terminal would wrap.
  const int room = columns - 1 - static_cast<int>(tail.size()) - 2;
  // Too narrow for a bar: the numbers stand alone, without their leading space and cut to fit.
  if (room < 10) return tail.substr(1, static_cast<size_t>(std::max(columns - 1, 0)));
  // For 1000 games on 80 columns the numbers take 47 and the brackets 2, which leaves 30 cells.
  const int cells = std::min(room, 40);
  // Rounds down, so the last cell fills only when every game is done: 199 of 200 fill 39 of 40.
  const auto full = static_cast<int>(total > 0 ? cells * done / total : cells);
  return "[" + std::string(static_cast<size_t>(full), '#') +
         std::string(static_cast<size_t>(cells - full), '-') + "]" + tail;
}

int ProgressBar::terminalColumns(int fd) {
  winsize size{};
  // A descriptor that is no terminal fails the call, and a terminal may report a width of 0; both
  // get 80.
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

void ProgressBar::update(int64_t done) {
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  // The first drawing does not wait, since nothing stands on the line yet.
  if (drawn_ && now - lastDraw_ < std::chrono::milliseconds(100)) return;
  lastDraw_ = now;
  drawn_ = true;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // The return goes back to the line's start, and the escape sequence erases whatever a longer
  // line left behind the new text.
  std::fprintf(out_, "\r%s\033[K", line(done, total_, seconds, columns_).c_str());
  std::fflush(out_);
}

void ProgressBar::clear() {
  // Makes a second call, such as the destructor's, write nothing; a disabled bar has drawn nothing
  // and stays silent too.
  if (!drawn_) return;
  std::fprintf(out_, "\r\033[K");
  std::fflush(out_);
  drawn_ = false;
}

}  // namespace tg::lab
