// The player's comforts in the real window (under Xvfb, driven through xdotool): the card that
// asks before a game is left, a best score of ten digits beside the buttons, the tiger choice
// that leaves the menu's picture in sight, and a trapped tiger whose face still shows under its
// red. Screenshots of each stay in the build folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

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

class ComfortsTest : public tgtest::WindowFixture {
 protected:
  ComfortsTest() : WindowFixture("window-comforts") {}

  void startGame(const std::string& timeScale = "1") {
    ASSERT_TRUE(
        win_.startGame({"--data-dir", data_.string(), "--seed", "1", "--time-scale", timeScale}));
    ASSERT_TRUE(win_.waitLog("scene MenuScreen shown"));
    std::this_thread::sleep_for(300ms);
  }
  // The window's pixel rectangle of a rectangle of the reference screen.
  struct Box {
    int x0, y0, x1, y1;
  };
  Box box(tg::Vec2 centre, tg::Vec2 size) const {
    auto [x0, y0] = win_.pixel({centre.x - size.x / 2, centre.y - size.y / 2});
    auto [x1, y1] = win_.pixel({centre.x + size.x / 2, centre.y + size.y / 2});
    return {x0, y0, x1, y1};
  }
  template <class Pred>
  static int count(const Shot& s, Box b, Pred pred) {
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) n += pred(s.at(x, y)) ? 1 : 0;
    return n;
  }
};

bool whitish(const Rgb& c) {
  return c.r > 200 && c.g > 200 && c.b > 200;
}

// Back and Escape ask in the middle of a game; Stay plays on, Leave goes to the menu. The record
// on disk holds the largest score, which stands between the buttons.
TEST_F(ComfortsTest, LeavingAsksFirstAndATenDigitBestScoreStaysBesideTheButtons) {
  std::ofstream(data_ / "Score.txt") << "2147483647,1,1,100,30,30\n";
  std::ofstream(data_ / "MovesStore.txt") << "0,30\n";
  startGame();
  reachGame(1);
  Shot top(shoot("comforts-1-highest"));
  ASSERT_TRUE(top.ok());
  // The text's white glyphs are inside its own box and on none of the three buttons' faces.
  const Box text = box(tg::layout::kHighestAt, tg::layout::kHighestSize);
  EXPECT_GT(count(top, text, whitish), 50) << "the best score is drawn";
  for (tg::Vec2 at : {tg::layout::kRestartAt, tg::layout::kSoundAt}) {
    const Box gap = at.x < tg::layout::kHighestAt.x
                        ? Box{box(at, {160, 140}).x1 + 1, text.y0, text.x0, text.y1}
                        : Box{text.x1, text.y0, box(at, {160, 140}).x0 - 1, text.y1};
    EXPECT_EQ(count(top, gap, whitish), 0) << "text between box and button at x " << at.x;
  }

  win_.markLog();
  win_.tapAt({110, 110});
  ASSERT_TRUE(win_.waitLog("Leave the game? asked"));
  std::this_thread::sleep_for(200ms);
  Shot card(shoot("comforts-2-leave-card"));
  ASSERT_TRUE(card.ok());
  // The parchment of the card over the middle of the board, its dark question on it.
  auto [cx, cy] = win_.pixel({tg::layout::kLeaveCardAt.x, 1020});
  EXPECT_GT(card.patch(cx, cy, 4).r, 200);
  EXPECT_GT(count(card, box(tg::layout::kLeaveQuestionAt, {600, 80}),
                  [](const Rgb& c) { return c.r < 90 && c.g < 90; }),
            100);

  win_.markLog();
  win_.tapAt(tg::layout::kStayInGameAt);
  ASSERT_TRUE(win_.waitLog("The game plays on"));
  win_.markLog();
  tgtest::mustRun("xdotool key Escape");
  ASSERT_TRUE(win_.waitLog("Leave the game? asked"));
  win_.markLog();
  tgtest::mustRun("xdotool key Escape");
  ASSERT_TRUE(win_.waitLog("The game plays on"));
  EXPECT_FALSE(win_.logged("scene MenuScreen"));
  // The game plays on: a goat moves and the tigers answer.
  tapPoint(1, 1);
  ASSERT_TRUE(win_.waitLog("Selected object is: Goat"));
  tapPoint(0, 0);
  ASSERT_TRUE(win_.waitLog("Checking threats"));

  win_.markLog();
  win_.tapAt(tg::layout::kRestartAt);
  ASSERT_TRUE(win_.waitLog("Leave the game? asked"));
  win_.tapAt(tg::layout::kLeaveGameAt);
  ASSERT_TRUE(win_.waitLog("scene MenuScreen shown"));
}

// The tiger choice covers none of the menu's picture: the goats grazing at its foot look the same
// as under the main menu, and so do the leaves in the corner.
TEST_F(ComfortsTest, TheTigerChoiceLeavesThePictureInSight) {
  startGame();
  Shot menu(shoot("comforts-3-menu"));
  win_.tapAt(tg::layout::kStartAt);
  std::this_thread::sleep_for(500ms);
  Shot choice(shoot("comforts-4-tiger-choice"));
  ASSERT_TRUE(menu.ok() && choice.ok());
  // The goats and the leaves of the picture, with a margin. The picture's light is not quite the
  // same from one screen to the next (the goats were seen 8 levels brighter under the choice), and
  // a firefly may drift by: a button over them changes far more, and far more of it.
  for (Box b : {box({240, 1640}, {270, 130}), box({990, 1800}, {180, 240})}) {
    int changed = 0;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) changed += menu.at(x, y).distance(choice.at(x, y)) > 40;
    EXPECT_LT(changed, (b.x1 - b.x0) * (b.y1 - b.y0) / 100)
        << "covered near x " << b.x0 << ", y " << b.y0;
  }
}

// Two tigers, seed 1: the second is trapped in the corner and turns red, and its face still reads:
// dark outlines, stripes and eyes, and a muzzle lighter than its fur.
TEST_F(ComfortsTest, ATrappedTigerKeepsItsFaceUnderTheRed) {
  const std::vector<std::array<int, 4>> moves = {
      {3, 3, 4, 2}, {3, 3, 2, 4}, {1, 1, 0, 2}, {1, 3, 1, 2}, {3, 3, 3, 2},
      {3, 2, 2, 2}, {3, 1, 3, 2}, {1, 1, 0, 1}, {3, 1, 2, 0}, {1, 1, 1, 0}};
  startGame("4");
  reachGame(2);
  shoot("comforts-5-threats");
  for (size_t i = 0; i < moves.size(); ++i) {
    const auto& m = moves[i];
    win_.markLog();
    tapPoint(m[0], m[1]);
    ASSERT_TRUE(win_.waitLog("Selected object is: Goat")) << "move " << i;
    tapPoint(m[2], m[3]);
    ASSERT_TRUE(win_.waitLog("Checking threats")) << "move " << i;
    // Two tigers check the threats more than once in their turn: let the turn finish.
    std::this_thread::sleep_for(1s);
  }
  std::this_thread::sleep_for(300ms);
  Shot trapped(shoot("comforts-6-trapped-tiger"));
  ASSERT_TRUE(trapped.ok());
  const tg::Vec2 at = tg::layout::pointPosition(0, 0);
  const Box tiger = box(at, {110, 110});
  const int all = (tiger.x1 - tiger.x0) * (tiger.y1 - tiger.y0);
  const int red = count(trapped, tiger, [](const Rgb& c) { return c.r > 150 && c.g < 60; });
  const int dark = count(trapped, tiger, [](const Rgb& c) { return c.r < 80 && c.g < 60; });
  EXPECT_GT(red, all / 3) << "the tiger is red";
  EXPECT_GT(dark, all / 12) << "its outlines and stripes are dark";
  // Its muzzle (below the nose) is lighter than the fur of its cheek.
  auto [mx, my] = win_.pixel({at.x - 25, at.y + 37});
  auto [fx, fy] = win_.pixel({at.x - 40, at.y - 15});
  EXPECT_GT(trapped.patch(mx, my, 2).r, trapped.patch(fx, fy, 2).r + 12);
}

}  // namespace
