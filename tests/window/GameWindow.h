#pragma once

// The real game in a virtual X screen (Xvfb), driven with xdotool, for the tests that look at or
// listen to the window. One GameWindow holds the screen and one game process in it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Types.h"
#include "tests/TempDir.h"

namespace tgtest {

using namespace std::chrono_literals;

inline bool commandExists(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command that the test needs done; when it fails, so does the test, at this step.
inline void mustRun(const std::string& cmd) {
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

// What a shell command prints on its standard output.
inline std::string capture(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

// Starts a program; its standard error goes to a non-blocking pipe when asked, else nowhere.
// `closeInChild` is a descriptor of ours that the program must not hold.
inline pid_t spawn(const std::vector<std::string>& argv, int* stderrPipe = nullptr,
                   int closeInChild = -1) {
  int fds[2] = {-1, -1};
  if (stderrPipe && pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    if (closeInChild >= 0) close(closeInChild);
    // The program reads nothing, and writes only its log (into the pipe, when asked).
    const int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    dup2(devnull, 1);
    dup2(stderrPipe ? fds[1] : devnull, 2);
    if (devnull > 2) close(devnull);
    if (stderrPipe) {
      close(fds[0]);
      close(fds[1]);
    }
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  if (stderrPipe) {
    close(fds[1]);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    *stderrPipe = fds[0];
  }
  return pid;
}

// Polls until the condition holds or the time is up.
inline bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return done();
}

class GameWindow {
 public:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;
  // The virtual screen the windows stand on.
  static constexpr int kScreenWidth = 1280;
  static constexpr int kScreenHeight = 1024;

  GameWindow() = default;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  ~GameWindow() {
    stopGame();
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
    }
  }

  // A virtual screen on a display that the X server itself picks free (-displayfd: it takes the
  // first number whose socket it can bind and then names it, so two test runs at once never pick
  // the same one); DISPLAY then names it. -noreset: by default the server resets each time its
  // last client leaves, and a connection made while it resets can be dropped. Before the game
  // holds a connection, every xdotool call (the probe below, each search for the window) is such a
  // last client, so the game's own connection was lost now and then (with two suites on two busy
  // cores, about one start in eight) and the game ended with "cannot open a display".
  bool startDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string fd = std::to_string(fds[1]);
    const std::string screen =
        std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
    xvfb_ =
        spawn({"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
              nullptr, fds[0]);
    close(fds[1]);
    std::string number;
    if (xvfb_ > 0) {
      // The server writes the number once it accepts connections; it ends with a newline.
      pollfd p{fds[0], POLLIN, 0};
      const auto end = std::chrono::steady_clock::now() + 10s;
      char c = 0;
      while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end &&
             poll(&p, 1, 100) >= 0) {
        if (!(p.revents & (POLLIN | POLLHUP))) continue;
        if (read(fds[0], &c, 1) != 1) break;
        number += c;
      }
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (xvfb_ <= 0 || number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
      return false;
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    return waitFor([] { return std::system("xdotool getmouselocation >/dev/null 2>&1") == 0; },
                   10s);
  }

  // The window's size for the next startGame; kWidth x kHeight unless set.
  void setSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  int width() const { return width_; }
  int height() const { return height_; }

  // Starts the game in a width() x height() window with its log on, and finds the window. When
  // the window does not come, the failure says what became of the game: still running or how it
  // ended, what it logged, and what the search for its window saw.
  ::testing::AssertionResult startGame(std::vector<std::string> args) {
    // The sprites' disk cache goes to a folder of this window's, never the user's own.
    setenv("TG_CACHE_DIR", cache_.path().c_str(), 1);
    args.insert(args.begin(),
                {TG_GAME_PATH, "--windowed", std::to_string(width_) + "x" + std::to_string(height_),
                 "--verbose"});
    game_ = spawn(args, &log_);
    if (game_ <= 0) return ::testing::AssertionFailure() << "cannot start " << TG_GAME_PATH;
    // The window comes in well under a second, also built with the sanitizers on two busy cores;
    // the waits leave a wide margin, and the window may be mapped before it has its final size.
    long window = 0;
    std::string seen;
    bool found = waitFor(
        [&] {
          logged("");  // the game never waits on a full pipe
          if (ended()) return true;
          seen = capture("xdotool search --name 'Tigers & Goats' 2>&1");
          if (seen.empty() || seen.find_first_not_of("0123456789\n") != std::string::npos)
            return false;
          window = std::stol(seen);
          return true;
        },
        30s);
    if (!found || game_ < 0)
      return startFailure(game_ < 0 ? "the game ended before its window came"
                                    : "no window named 'Tigers & Goats' came within 30 s",
                          seen);
    window_ = window;
    std::string geo;
    if (waitForSize(&geo)) return ::testing::AssertionSuccess();
    return startFailure("window " + std::to_string(window) + " did not reach " +
                            std::to_string(width_) + "x" + std::to_string(height_) + " within 10 s",
                        geo);
  }

  // Gives the running game's window a new size, as a player dragging its corner or turning a
  // phone would, centred on the virtual screen, and waits until the window has it.
  bool resize(int width, int height) {
    setSize(width, height);
    const std::string id = std::to_string(window_);
    mustRun("xdotool windowsize " + id + " " + std::to_string(width) + " " +
            std::to_string(height) + " windowmove " + id + " " +
            std::to_string((kScreenWidth - width) / 2) + " " +
            std::to_string((kScreenHeight - height) / 2));
    return waitForSize();
  }

  void stopGame() {
    if (game_ > 0) {
      kill(game_, SIGTERM);
      waitpid(game_, nullptr, 0);
      game_ = -1;
    }
    if (log_ >= 0) close(log_);
    log_ = -1;
  }

  // Reads what the game has logged so far; true once `line` has appeared since the last mark.
  bool logged(const std::string& line) {
    char buf[4096];
    ssize_t n;
    while (log_ >= 0 && (n = read(log_, buf, sizeof buf)) > 0)
      logText_.append(buf, static_cast<size_t>(n));
    return logText_.find(line, mark_) != std::string::npos;
  }
  void markLog() {
    logged("");
    mark_ = logText_.size();
  }
  bool waitLog(const std::string& line, std::chrono::milliseconds limit = 15s) {
    return waitFor([&] { return logged(line); }, limit);
  }
  const std::string& logText() const { return logText_; }

  // The screen pixel of a point of the game's reference screen: 1080 x 1920, or 1920 x 1080 in a
  // window wider than tall.
  std::pair<int, int> pixel(tg::Vec2 ref) const {
    const bool wide = width_ > height_;
    const double refW = wide ? 1920.0 : 1080.0, refH = wide ? 1080.0 : 1920.0;
    const double scale = std::min(width_ / refW, height_ / refH);
    const double offX = (width_ - refW * scale) / 2, offY = (height_ - refH * scale) / 2;
    return {winX_ + static_cast<int>(std::lround(offX + ref.x * scale)),
            winY_ + static_cast<int>(std::lround(offY + ref.y * scale))};
  }
  void tapAt(tg::Vec2 ref) const {
    auto [x, y] = pixel(ref);
    mustRun("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  }

 private:
  // Whether the game has ended, reaped once: its status is then in status_.
  bool ended() {
    if (game_ > 0 && waitpid(game_, &status_, WNOHANG) == game_) game_ = -1;
    return game_ < 0;
  }

  // A failed start: whether the game still runs or how it ended, what xdotool printed last, and
  // the end of what the game wrote on standard error.
  ::testing::AssertionResult startFailure(const std::string& what, const std::string& seen) {
    std::string state = "still running";
    if (ended()) {
      if (WIFEXITED(status_))
        state = "exited with status " + std::to_string(WEXITSTATUS(status_));
      else if (WIFSIGNALED(status_))
        state = "killed by signal " + std::to_string(WTERMSIG(status_)) + " (" +
                strsignal(WTERMSIG(status_)) + ")";
    }
    logged("");
    constexpr size_t kTail = 4000;
    const size_t from = logText_.size() > kTail ? logText_.size() - kTail : 0;
    return ::testing::AssertionFailure()
           << what << " on display " << display_ << "; the game is " << state
           << "; xdotool printed: '" << seen << "'\n--- the game's standard error"
           << (from > 0 ? ", its end" : "") << ":\n"
           << logText_.substr(from);
  }

  // Waits until the window has the size asked for; what xdotool said last goes into `geo`.
  bool waitForSize(std::string* geo = nullptr) {
    std::string seen;
    const bool sized = waitFor(
        [&] {
          seen = capture("xdotool getwindowgeometry --shell " + std::to_string(window_));
          auto field = [&](const std::string& key) {
            auto at = seen.find(key + "=");
            return at == std::string::npos ? 0 : std::stoi(seen.substr(at + key.size() + 1));
          };
          winX_ = field("X");
          winY_ = field("Y");
          return field("WIDTH") == width_ && field("HEIGHT") == height_;
        },
        10s);
    if (geo) *geo = seen;
    return sized;
  }

  TempDir cache_{"tg-window-cache"};
  std::string display_;
  int width_ = kWidth;
  int height_ = kHeight;
  pid_t xvfb_ = -1;
  pid_t game_ = -1;
  int status_ = 0;
  int log_ = -1;
  std::string logText_;
  size_t mark_ = 0;
  int winX_ = 0;
  int winY_ = 0;
  long window_ = 0;
};

}  // namespace tgtest
