// The game in a window wider than tall (under Xvfb, driven through xdotool): the menu, the tiger
// choice and the board side by side with the game's texts and buttons, goats moved by the mouse
// where the landscape screen draws them, and the window turned back to portrait while the game
// runs, where the next move is made at the portrait places.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <thread>

#include "scenes/LandscapeLayout.h"
#include "scenes/Layout.h"
#include "tests/TempDir.h"
#include "tests/window/GameWindow.h"
#include "tests/window/Screenshot.h"
#include "tests/window/WindowFixture.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
namespace land = tg::landscape;
using tgtest::Rgb;
using tgtest::Shot;

class LandscapeTest : public tgtest::WindowFixture {
 protected:
  LandscapeTest() : WindowFixture("window-landscape") {}

  // A board point where the landscape screen draws it.
  tg::Vec2 wideBoardPoint(int r, int c) const {
    return land::kBoard.at(tg::layout::pointPosition(r, c));
  }
  Rgb colourAt(const Shot& s, tg::Vec2 ref) const {
    auto [x, y] = win_.pixel(ref);
    return s.patch(x, y);
  }
  // One goat move with the mouse; true once the game took it.
  bool moveGoat(tg::Vec2 from, tg::Vec2 to) {
    win_.markLog();
    win_.tapAt(from);
    if (!win_.waitLog("Selected object is: Goat")) return false;
    win_.tapAt(to);
    return win_.waitLog("goat length: ");
  }
};

TEST_F(LandscapeTest, GoatsMoveByMouseSideBySideAndTheGameTurnsBackToPortrait) {
  win_.setSize(960, 540);
  ASSERT_TRUE(win_.startGame({"--data-dir", data_.string(), "--seed", "1", "--time-scale", "2"}));
  ASSERT_TRUE(win_.waitLog("scene MenuScreen shown"));
  std::this_thread::sleep_for(300ms);
  Shot menu(shoot("40-landscape-menu"));
  ASSERT_TRUE(menu.ok());
  // The gold Play button stands in the right column, the title's night on the left.
  const tg::Vec2 start = land::kMenuButtons.at(tg::layout::kStartAt);
  const Rgb play = colourAt(menu, {start.x - 200, start.y});  // beside the word
  EXPECT_GT(play.r, 150) << "no gold button where Play should be";
  EXPECT_GT(play.r, play.b + 60);

  win_.tapAt(land::kMenuButtons.at(tg::layout::kStartAt));
  std::this_thread::sleep_for(500ms);
  Shot choice(shoot("41-landscape-tiger-choice"));
  ASSERT_TRUE(choice.ok());
  win_.markLog();
  win_.tapAt(land::kTigerCounts.at(tg::layout::tigerButtonAt(1)));
  ASSERT_TRUE(win_.waitLog("scene GamePlayMain shown"));
  std::this_thread::sleep_for(300ms);

  Shot opening(shoot("42-landscape-opening"));
  ASSERT_TRUE(opening.ok());
  // The board on the left: a goat stack, the tiger and an empty point each look their own.
  const Rgb goat = colourAt(opening, wideBoardPoint(1, 1)),
            tiger = colourAt(opening, wideBoardPoint(2, 2)),
            empty = colourAt(opening, wideBoardPoint(2, 1));
  EXPECT_GT(goat.distance(tiger), 40);
  EXPECT_GT(goat.distance(empty), 40);
  EXPECT_GT(tiger.distance(empty), 40);

  // Goat moves by the mouse on the landscape board, each answered by the tiger.
  const std::array<std::array<int, 4>, 3> moves = {{{1, 1, 2, 1}, {1, 1, 0, 1}, {3, 1, 3, 2}}};
  for (const auto& m : moves) {
    ASSERT_TRUE(moveGoat(wideBoardPoint(m[0], m[1]), wideBoardPoint(m[2], m[3])))
        << m[0] << m[1] << " to " << m[2] << m[3] << "\n"
        << win_.logText();
    ASSERT_TRUE(win_.waitLog("Checking threats", 8s));
  }
  std::this_thread::sleep_for(500ms);
  Shot played(shoot("43-landscape-game"));
  ASSERT_TRUE(played.ok());
  EXPECT_GT(colourAt(played, wideBoardPoint(0, 1)).distance(empty), 40) << "no goat on (0,1)";

  // Turned to portrait while the game runs: the board is back where the portrait screen has it,
  // and a move is made there.
  ASSERT_TRUE(win_.resize(540, 960));
  std::this_thread::sleep_for(500ms);
  Shot portrait(shoot("44-portrait-again"));
  ASSERT_TRUE(portrait.ok());
  EXPECT_GT(colourAt(portrait, tg::layout::pointPosition(0, 1)).distance(empty), 40);
  ASSERT_TRUE(moveGoat(tg::layout::pointPosition(3, 1), tg::layout::pointPosition(4, 1)))
      << win_.logText();
}

}  // namespace
