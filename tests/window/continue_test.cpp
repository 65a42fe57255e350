// The game in progress kept through a closed window: the next start asks "Continue the last
// game?" on a card over the kept board, and Continue plays on from it. Screenshots of the card
// and of the game played on stay in the build folder.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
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

class ContinueTest : public tgtest::WindowFixture {
 protected:
  ContinueTest() : WindowFixture("window-continue") {}

  void startGame() {
    ASSERT_TRUE(win_.startGame({"--data-dir", data_.string(), "--seed", "1", "--time-scale", "4"}));
    ASSERT_TRUE(win_.waitLog("scene MenuScreen shown"));
    std::this_thread::sleep_for(300ms);
  }
  std::string kept() const {
    std::ifstream in(data_ / "SavedGame.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

// Two goat moves against two tigers, the window closed; the next start on one tiger asks over the
// kept board of two, and Continue plays on.
TEST_F(ContinueTest, TheNextStartAsksToContinueOverTheKeptBoard) {
  startGame();
  reachGame(2);
  for (auto [fr, fc, tr, tc] : {std::array<int, 4>{3, 3, 4, 2}, std::array<int, 4>{3, 3, 2, 4}}) {
    win_.markLog();
    tapPoint(fr, fc);
    ASSERT_TRUE(win_.waitLog("Selected object is: Goat"));
    tapPoint(tr, tc);
    ASSERT_TRUE(win_.waitLog("Checking threats"));
    std::this_thread::sleep_for(1200ms);
  }
  const std::string before = kept();
  ASSERT_NE(before.find("moves 2\n"), std::string::npos) << before;
  win_.stopGame();

  startGame();
  win_.markLog();
  reachGame(1);
  ASSERT_TRUE(win_.waitLog("Continue the last game? asked"));
  std::this_thread::sleep_for(300ms);
  Shot card(shoot("continue-1-card"));
  ASSERT_TRUE(card.ok());
  // The parchment over the middle of the board, and the dark question on it.
  auto [cx, cy] = win_.pixel({tg::layout::kLeaveCardAt.x, 1020});
  EXPECT_GT(card.patch(cx, cy, 4).r, 200);
  int ink = 0;
  for (int x = win_.pixel({300, 0}).first; x < win_.pixel({780, 0}).first; ++x)
    for (int y = win_.pixel({0, 840}).second; y < win_.pixel({0, 900}).second; ++y)
      ink += card.at(x, y).r < 90 && card.at(x, y).g < 90;
  EXPECT_GT(ink, 100) << "the question is written";

  win_.markLog();
  win_.tapAt(tg::layout::kLeaveGameAt);
  ASSERT_TRUE(win_.waitLog("The last game plays on"));
  std::this_thread::sleep_for(300ms);
  Shot board(shoot("continue-2-played-on"));
  ASSERT_TRUE(board.ok());
  // The goat that went to (4,2) stands there again: the point is no longer bare.
  auto [gx, gy] = win_.pixel(tg::layout::pointPosition(4, 2));
  EXPECT_GT(board.patch(gx, gy, 3).distance(card.patch(gx, gy, 3)), 0) << "the card is gone";
  win_.markLog();
  tapPoint(1, 1);
  ASSERT_TRUE(win_.waitLog("Selected object is: Goat"));
  tapPoint(0, 0);
  ASSERT_TRUE(win_.waitLog("Checking threats"));
  std::this_thread::sleep_for(1200ms);
  EXPECT_NE(kept().find("moves 3\n"), std::string::npos) << kept();
}

}  // namespace
