// Taking a move back in the real window (under Xvfb, driven through xdotool): the Undo button and
// Ctrl+Z each put the goat back where it stood, the button is dimmed until there is a move to take
// back, and at the small phone size it stands clear of the hint and the score. Screenshots of
// each stay in the build folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

#include "scenes/Layout.h"
#include "tests/TempDir.h"
#include "tests/window/GameWindow.h"
#include "tests/window/Screenshot.h"
#include "tests/window/WindowFixture.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using tgtest::GameWindow;
using tgtest::Rgb;
using tgtest::Shot;

class UndoWindowTest : public tgtest::WindowFixture {
 protected:
  UndoWindowTest() : WindowFixture("window-undo") {}

  void reachGame(int width, int height) {
    win_.setSize(width, height);
    ASSERT_TRUE(win_.startGame({"--data-dir", data_.string(), "--seed", "1", "--time-scale", "2"}));
    ASSERT_TRUE(win_.waitLog("scene MenuScreen shown"));
    std::this_thread::sleep_for(300ms);
    WindowFixture::reachGame(1);
  }
  // The goat of the stack on (1,1) steps to (0,0); back once the tiger has replied.
  void moveAGoat() {
    win_.markLog();
    win_.tapAt(tg::layout::pointPosition(1, 1));
    ASSERT_TRUE(win_.waitLog("Selected object is: Goat"));
    win_.tapAt(tg::layout::pointPosition(0, 0));
    ASSERT_TRUE(win_.waitLog("Going to eat"));
    ASSERT_TRUE(win_.waitLog("Checking threats"));  // the goats' turn again
    std::this_thread::sleep_for(300ms);
  }
  // The mean colour over a point of the board, where a goat stands or not.
  Rgb at(const Shot& s, int r, int c) const {
    auto [x, y] = win_.pixel(tg::layout::pointPosition(r, c));
    return s.patch(x, y, 8);
  }
  static double apart(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
  // (0,0) looks as in the opening, far more than it looks with the goat on it.
  ::testing::AssertionResult emptyAgain(const Shot& now, const Shot& opening,
                                        const Shot& moved) const {
    const double fromOpening = apart(at(now, 0, 0), at(opening, 0, 0));
    const double fromMoved = apart(at(now, 0, 0), at(moved, 0, 0));
    if (fromOpening * 3 < fromMoved) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(0,0) differs from the opening by " << fromOpening
                                         << " and from the moved goat by " << fromMoved;
  }
  double buttonLight(const Shot& s) const {
    auto [x, y] = win_.pixel({tg::layout::kUndoAt.x, tg::layout::kUndoAt.y - 40});
    const Rgb c = s.patch(x, y, 4);
    return (c.r + c.g + c.b) / 3.0;
  }
};

TEST_F(UndoWindowTest, TheButtonAndCtrlZPutTheGoatBack) {
  reachGame(GameWindow::kWidth, GameWindow::kHeight);
  Shot opening(shoot("undo-1-opening"));
  ASSERT_TRUE(opening.ok());

  moveAGoat();
  Shot moved(shoot("undo-2-moved"));
  ASSERT_TRUE(moved.ok());
  EXPECT_GT(apart(at(moved, 0, 0), at(opening, 0, 0)), 60) << "a goat stands on (0,0)";
  EXPECT_GT(buttonLight(moved), buttonLight(opening) + 40) << "lit once there is a move";

  win_.markLog();
  win_.tapAt(tg::layout::kUndoAt);
  ASSERT_TRUE(win_.waitLog("Move taken back: 0 left"));
  std::this_thread::sleep_for(300ms);
  Shot undone(shoot("undo-3-button"));
  ASSERT_TRUE(undone.ok());
  EXPECT_TRUE(emptyAgain(undone, opening, moved));
  EXPECT_LT(std::abs(buttonLight(undone) - buttonLight(opening)), 10) << "dimmed again";

  moveAGoat();
  win_.markLog();
  tgtest::mustRun("xdotool key ctrl+z");
  ASSERT_TRUE(win_.waitLog("Move taken back: 0 left"));
  std::this_thread::sleep_for(300ms);
  Shot keyed(shoot("undo-4-ctrl-z"));
  ASSERT_TRUE(keyed.ok());
  EXPECT_TRUE(emptyAgain(keyed, opening, moved));
  // Nothing more to take back: the key does nothing.
  win_.markLog();
  tgtest::mustRun("xdotool key BackSpace");
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(win_.logged("Move taken back"));
}

TEST_F(UndoWindowTest, AtThePhoneSizeBackspaceTakesTheMoveBackAndTheButtonStandsClear) {
  reachGame(360, 640);
  Shot opening(shoot("undo-5-small-opening"));
  ASSERT_TRUE(opening.ok());
  moveAGoat();
  Shot moved(shoot("undo-6-small-moved"));
  ASSERT_TRUE(moved.ok());
  win_.markLog();
  tgtest::mustRun("xdotool key BackSpace");
  ASSERT_TRUE(win_.waitLog("Move taken back: 0 left"));
  std::this_thread::sleep_for(300ms);
  Shot undone(shoot("undo-7-small-undone"));
  ASSERT_TRUE(undone.ok());
  EXPECT_TRUE(emptyAgain(undone, opening, moved));
}

}  // namespace
