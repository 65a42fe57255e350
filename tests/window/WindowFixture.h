#pragma once

// What every test of the real window begins with: a virtual screen of its own (skipped where the
// tools are missing), a folder of the test's own for the game's data and the screenshots' first
// copies, and the folder where the screenshots are kept to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "scenes/Layout.h"
#include "tests/TempDir.h"
#include "tests/window/GameWindow.h"
#include "tests/window/Screenshot.h"

namespace tgtest {

class WindowFixture : public ::testing::Test {
 protected:
  // `what` names the test's folder, "tg-<what>-<suite>.<test>".
  explicit WindowFixture(std::string_view what) : folder_(TempDir::forTest(what)) {}

  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
      if (!commandExists(tool)) GTEST_SKIP() << tool << " is not installed";
    std::filesystem::create_directories(shots_);
    std::filesystem::create_directories(data_);
    ASSERT_TRUE(win_.startDisplay()) << "Xvfb did not start";
  }
  void TearDown() override { win_.stopGame(); }

  // A screenshot of the whole screen, kept under `name`; the path of the copy to read.
  std::string shoot(const std::string& name) {
    return takeScreenshot(folder_.path(), shots_, name);
  }

  // A tap on board point (r, c).
  void tapPoint(int r, int c) { win_.tapAt(tg::layout::pointPosition(r, c)); }
  // From the menu to a game of this many tigers, with time for each screen to settle.
  void reachGame(int tigers) {
    using namespace std::chrono_literals;
    win_.tapAt(tg::layout::kStartAt);
    std::this_thread::sleep_for(400ms);
    win_.tapAt(tg::layout::tigerButtonAt(tigers));
    ASSERT_TRUE(win_.waitLog("scene GamePlayMain shown"));
    std::this_thread::sleep_for(300ms);
  }

  // First, so it goes last: after the game that writes into it has stopped.
  TempDir folder_;
  GameWindow win_;
  std::filesystem::path shots_ = TG_SHOT_DIR;
  std::filesystem::path data_ = folder_ / "data";
};

}  // namespace tgtest
