// The selected goat's marks and the turn indicator during a move, in the real window (under Xvfb,
// driven through xdotool), read back from the screen's pixels: the marks ring the goat's empty
// destinations and nothing else, go with the move, and the goats' indicator dims while the move
// runs its course and is lit again in their next turn.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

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

// The empty line neighbours of the stack on (1,1) in the opening, and empty points away from it.
constexpr std::array<std::pair<int, int>, 7> kAround11 = {
    {{0, 0}, {2, 0}, {0, 2}, {1, 0}, {0, 1}, {1, 2}, {2, 1}}};
constexpr std::array<std::pair<int, int>, 4> kFarFrom11 = {{{0, 4}, {4, 0}, {4, 2}, {2, 4}}};

class MoveMarksWindowTest : public tgtest::WindowFixture {
 protected:
  MoveMarksWindowTest() : WindowFixture("window-marks") {}

  // A spot on a mark's ring beside the point, off every line of the board through it.
  Rgb ringColour(const Shot& s, int r, int c) const {
    const tg::Vec2 p = tg::layout::pointPosition(r, c);
    auto [x, y] = win_.pixel({p.x + 40, p.y - 18});
    return s.patch(x, y, 1);
  }
  static bool markGreen(const Rgb& c) { return c.g > c.r + 40 && c.g > c.b + 20; }
  // The mean brightness of a turn indicator.
  double indicatorLight(const Shot& s, tg::Vec2 centre) const {
    auto [x0, y0] = win_.pixel({centre.x - 160, centre.y - 30});
    auto [x1, y1] = win_.pixel({centre.x + 160, centre.y + 30});
    double sum = 0;
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x, ++n) {
        const Rgb c = s.at(x, y);
        sum += (c.r + c.g + c.b) / 3;
      }
    return sum / n;
  }
};

TEST_F(MoveMarksWindowTest, TheMarksRingTheGoatsMovesAndTheIndicatorDimsDuringTheMove) {
  // Half speed: the move's two seconds last four, time enough for a screenshot on a busy machine.
  ASSERT_TRUE(win_.startGame({"--data-dir", data_.string(), "--seed", "1", "--time-scale", "0.5"}));
  ASSERT_TRUE(win_.waitLog("scene MenuScreen shown"));
  std::this_thread::sleep_for(200ms);
  win_.tapAt(tg::layout::kStartAt);
  std::this_thread::sleep_for(400ms);
  win_.tapAt(tg::layout::tigerButtonAt(1));
  ASSERT_TRUE(win_.waitLog("scene GamePlayMain shown"));
  std::this_thread::sleep_for(300ms);
  const tg::Vec2 goats{300, 420}, tigers{780, 420};
  Shot opening(shoot("30-marks-opening"));
  ASSERT_TRUE(opening.ok());
  for (auto [r, c] : kAround11) ASSERT_FALSE(markGreen(ringColour(opening, r, c))) << r << c;

  // The stack on (1,1) chosen: a ring on each of its empty destinations, none elsewhere.
  win_.markLog();
  win_.tapAt(tg::layout::pointPosition(1, 1));
  ASSERT_TRUE(win_.waitLog("Selected object is: Goat(Clone)"));
  std::this_thread::sleep_for(300ms);
  Shot marked(shoot("31-goat-with-marks"));
  ASSERT_TRUE(marked.ok());
  for (auto [r, c] : kAround11) EXPECT_TRUE(markGreen(ringColour(marked, r, c))) << r << c;
  for (auto [r, c] : kFarFrom11)
    EXPECT_LT(ringColour(marked, r, c).distance(ringColour(opening, r, c)), 30) << r << c;
  EXPECT_FALSE(markGreen(ringColour(marked, 2, 2))) << "the tiger's point is no destination";

  // The move: the rings go, and the goats' indicator is dimmed while the tigers' stays as it was.
  win_.markLog();
  win_.tapAt(tg::layout::pointPosition(0, 1));
  std::this_thread::sleep_for(400ms);
  Shot moving(shoot("32-move-under-way"));
  ASSERT_TRUE(moving.ok());
  ASSERT_FALSE(win_.logged("goat length: ")) << "the turn switched before the screenshot";
  for (auto [r, c] : kAround11)
    if (r != 0 || c != 1) {
      EXPECT_FALSE(markGreen(ringColour(moving, r, c))) << r << c;
    }
  EXPECT_LT(indicatorLight(moving, goats), 0.8 * indicatorLight(opening, goats));
  EXPECT_NEAR(indicatorLight(moving, tigers), indicatorLight(opening, tigers),
              0.1 * indicatorLight(opening, tigers));

  // The tigers' reply done, the goats' indicator is lit as at the start.
  ASSERT_TRUE(win_.waitLog("Checking threats", 15s)) << win_.logText();
  std::this_thread::sleep_for(500ms);
  Shot again(shoot("33-goats-turn-again"));
  ASSERT_TRUE(again.ok());
  EXPECT_NEAR(indicatorLight(again, goats), indicatorLight(opening, goats),
              0.05 * indicatorLight(opening, goats));
}

}  // namespace
