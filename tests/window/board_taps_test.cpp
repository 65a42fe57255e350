// Taps at the edge of a piece in the real window (under Xvfb, driven through xdotool): they reach
// the piece, so a goat never lands on a tiger or on a stack; and the game-over card of a tigers'
// win, with its own heading, stays in sight before the house card comes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "scenes/Layout.h"
#include "shell/Settings.h"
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

class BoardTapsTest : public tgtest::WindowFixture {
 protected:
  BoardTapsTest() : WindowFixture("window-taps") {}

  // A one-tiger game, seed 1, from the splash to the board.
  void startOneTigerGame(const std::string& timeScale) {
    ASSERT_TRUE(
        win_.startGame({"--data-dir", data_.string(), "--seed", "1", "--time-scale", timeScale}));
    ASSERT_TRUE(win_.waitLog("scene MenuScreen shown"));
    std::this_thread::sleep_for(200ms);
    reachGame(1);
  }
  void tapAt(tg::Vec2 ref) { win_.tapAt(ref); }
  // A tap at a pixel of the 540 x 960 window.
  void tapWindow(int x, int y) {
    const double toRef = 1080.0 / GameWindow::kWidth;
    win_.tapAt({static_cast<float>(x * toRef), static_cast<float>(y * toRef)});
  }

  Rgb pointColour(const Shot& s, int r, int c) const {
    auto [x, y] = win_.pixel(tg::layout::pointPosition(r, c));
    return s.patch(x, y);
  }
};

TEST_F(BoardTapsTest, AClickAtTheEdgeOfATigerOrAStackMovesNoGoatOntoIt) {
  startOneTigerGame("1");
  Shot opening(shoot("20-edge-opening"));
  ASSERT_TRUE(opening.ok());
  // Reference looks: a goat stack, the tiger, an empty inner point.
  const Rgb goat = pointColour(opening, 1, 1), tiger = pointColour(opening, 2, 2),
            empty = pointColour(opening, 2, 1);
  ASSERT_GT(goat.distance(tiger), 40);
  ASSERT_GT(goat.distance(empty), 40);
  ASSERT_GT(tiger.distance(empty), 40);
  auto looksLike = [&](const Shot& s, int r, int c) {
    const Rgb p = pointColour(s, r, c);
    const double dg = p.distance(goat), dt = p.distance(tiger), de = p.distance(empty);
    return dg <= dt && dg <= de ? 'g' : (dt <= de ? 't' : '.');
  };

  // The stack at (1,1), then just outside the tiger's drawing on (2,2) but inside its point.
  win_.markLog();
  tapWindow(170, 410);
  ASSERT_TRUE(win_.waitLog("Selected object is: Goat(Clone)"));
  win_.markLog();
  tapWindow(230, 510);
  std::this_thread::sleep_for(2500ms);
  EXPECT_FALSE(win_.logged("goat length: ")) << win_.logText();
  EXPECT_FALSE(win_.logged("Goat Killed"));
  EXPECT_FALSE(win_.logged("Selected object is: "));
  Shot after(shoot("21-edge-of-the-tiger"));
  ASSERT_TRUE(after.ok());
  EXPECT_EQ(looksLike(after, 2, 2), 't');
  EXPECT_EQ(looksLike(after, 1, 1), 'g');

  // The goat is still the chosen one: it moves to the empty corner, and the tiger replies.
  win_.markLog();
  tapPoint(0, 0);
  ASSERT_TRUE(win_.waitLog("goat length: 16", 5s));
  ASSERT_TRUE(win_.waitLog("Checking threats", 8s)) << win_.logText();
  std::this_thread::sleep_for(500ms);

  // Now the goat on (0,0) is next to the stack on (1,1): a click at the stack's far corner, on
  // its point but beside its drawing, takes the stack's top goat and moves nothing.
  win_.markLog();
  tapPoint(0, 0);
  ASSERT_TRUE(win_.waitLog("Selected object is: Goat(Clone)"));
  win_.markLog();
  const tg::Vec2 stack = tg::layout::pointPosition(1, 1);
  tapAt({stack.x + 80, stack.y + 80});
  ASSERT_TRUE(win_.waitLog("Selected object is: Goat(Clone)", 3s));
  std::this_thread::sleep_for(2500ms);
  EXPECT_FALSE(win_.logged("goat length: ")) << win_.logText();
  Shot edge(shoot("22-edge-of-the-stack"));
  ASSERT_TRUE(edge.ok());
  EXPECT_EQ(looksLike(edge, 1, 1), 'g');
  EXPECT_EQ(looksLike(edge, 0, 0), 'g');
}

// A whole tigers' win with the mouse: the game-over card with the tigers' heading is on screen,
// uncovered, before the house card comes.
TEST_F(BoardTapsTest, ATigersWinShowsItsOwnHeadingBeforeTheHouseCard) {
  const std::vector<std::array<int, 4>> moves = {
      {1, 1, 2, 1}, {1, 1, 0, 1}, {3, 1, 3, 2}, {3, 1, 4, 1}, {1, 3, 2, 3}, {3, 3, 4, 3},
      {1, 3, 1, 2}, {2, 3, 3, 3}, {4, 3, 3, 3}, {3, 2, 3, 3}, {0, 1, 1, 1}, {1, 2, 1, 1}};
  startOneTigerGame("2");
  for (size_t i = 0; i < moves.size(); ++i) {
    const auto& m = moves[i];
    win_.markLog();
    tapPoint(m[0], m[1]);
    ASSERT_TRUE(win_.waitLog("Selected object is: Goat")) << "move " << i;
    tapPoint(m[2], m[3]);
    ASSERT_TRUE(win_.waitLog("goat length: ")) << "move " << i;
    if (i + 1 < moves.size()) {
      ASSERT_TRUE(win_.waitLog("Checking threats")) << "move " << i;
    }
  }
  ASSERT_TRUE(win_.waitLog("goat length: 4"));

  // The heading is written in the tigers' rust: reddish ink on the parchment where it stands. The
  // card comes after a short wait, longer on a busy machine, so the screen is looked at until it
  // shows; the house card must not have come by then.
  auto rustAt = [&](const Shot& shot) {
    auto [hx, hy] = win_.pixel(tg::layout::kGameOverHeadingAt);
    int rust = 0;
    for (int y = hy - 25; y <= hy + 25; ++y)
      for (int x = hx - 200; x <= hx + 200; ++x) {
        const Rgb c = shot.at(x, y);
        if (c.r > 110 && c.r > c.g + 60 && c.r > c.b + 70) ++rust;
      }
    return rust;
  };
  bool seen = false;
  for (int attempt = 0; attempt < 20 && !seen; ++attempt) {
    const bool cardBefore = win_.logged("house advert shown");
    Shot over(shoot("24-tigers-win"));
    ASSERT_TRUE(over.ok());
    if (rustAt(over) <= 200) continue;
    seen = true;
    EXPECT_FALSE(cardBefore) << "the card covered the result at once";
  }
  EXPECT_TRUE(seen) << "no rust heading";

  if (tg::settings::kAdvertsOn) {
    ASSERT_TRUE(win_.waitLog("house advert shown", 10s));
  }
}

}  // namespace
