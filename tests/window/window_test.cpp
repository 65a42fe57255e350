// The real game in a real X window (under Xvfb), driven by real input events through xdotool, and
// checked through the window's pixels. Screenshots of the run stay in the build folder.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "board/GetConnectedCells.h"
#include "platform/World.h"
#include "platform/headless/HeadlessServices.h"
#include "scenes/Layout.h"
#include "scenes/Scenes.h"
#include "shell/Settings.h"
#include "tests/window/GameWindow.h"
#include "tests/window/Screenshot.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

using tgtest::commandExists;
using tgtest::GameWindow;
using tgtest::mustRun;
constexpr uint32_t kSeed = 11;

using tgtest::Rgb;
using tgtest::Shot;

// The board that the headless game reaches with the same seed and the same goat move.
using Board = std::array<std::array<std::pair<int, int>, 5>, 5>;
Board headlessBoardAfter(int fromR, int fromC, int toR, int toC, Board* opening) {
  tg::resetGameStatics();
  tgtest::TempDir dir("tg-window-expect");
  tg::HeadlessServices services(dir.path());
  tg::World world(services, kSeed);
  tg::bootGame(world);
  auto run = [&](double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) world.frame(1.0 / 60);
  };
  auto board = [&] {
    Board b{};
    auto* gc = tg::GetConnectedCells::getConnected.get();
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) {
        auto* cell = tg::cellOf(gc->GridMatrix[r][c]);
        b[r][c] = {cell->GoatCount, cell->TigerCount};
      }
    return b;
  };
  run(3);
  world.click(world.findByName("Start", true));
  world.click(world.findByName("3", true));
  run(2);
  *opening = board();
  world.click(world.hitTest(tg::layout::pointPosition(fromR, fromC)));
  world.click(world.hitTest(tg::layout::pointPosition(toR, toC)));
  run(8);
  Board after = board();
  tg::resetGameStatics();
  return after;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
      if (!commandExists(tool)) GTEST_SKIP() << tool << " is not installed";
    shots_ = TG_SHOT_DIR;
    fs::create_directories(shots_);
    data_ = folder_ / "data";
    ASSERT_TRUE(win_.startDisplay()) << "Xvfb did not start";
  }
  void TearDown() override { win_.stopGame(); }

  void startGame(uint32_t seed = kSeed, const std::string& timeScale = "1") {
    ASSERT_TRUE(win_.startGame(
        {"--data-dir", data_.string(), "--seed", std::to_string(seed), "--time-scale", timeScale}));
  }
  bool logged(const std::string& line) { return win_.logged(line); }
  void markLog() { win_.markLog(); }
  bool waitLog(const std::string& line, std::chrono::milliseconds limit = 15s) {
    return win_.waitLog(line, limit);
  }
  std::pair<int, int> pixel(tg::Vec2 ref) const { return win_.pixel(ref); }
  void tapAt(tg::Vec2 ref) { win_.tapAt(ref); }
  void tapPoint(int r, int c) { tapAt(tg::layout::pointPosition(r, c)); }
  // From the splash to the game with this many tigers.
  void reachGame(int tigers, bool shots) {
    ASSERT_TRUE(waitLog("scene Splash shown"));
    std::this_thread::sleep_for(300ms);
    if (shots) shoot("01-splash");
    ASSERT_TRUE(waitLog("scene MenuScreen shown"));
    std::this_thread::sleep_for(200ms);
    if (shots) shoot("02-menu");
    tapAt(tg::layout::kStartAt);
    std::this_thread::sleep_for(400ms);
    if (shots) shoot("03-tiger-choice");
    tapAt(tg::layout::tigerButtonAt(tigers));
    ASSERT_TRUE(waitLog("scene GamePlayMain shown"));
    std::this_thread::sleep_for(300ms);
  }
  // A drag with the left button held, in a few steps as a hand would move.
  void dragAt(tg::Vec2 from, tg::Vec2 to) {
    auto [x0, y0] = pixel(from);
    auto [x1, y1] = pixel(to);
    std::string cmd =
        "xdotool mousemove " + std::to_string(x0) + " " + std::to_string(y0) + " mousedown 1";
    for (int i = 1; i <= 5; ++i)
      cmd += " mousemove " + std::to_string(x0 + (x1 - x0) * i / 5) + " " +
             std::to_string(y0 + (y1 - y0) * i / 5) + " sleep 0.03";
    cmd += " mouseup 1";
    mustRun(cmd);
  }
  std::string shoot(const std::string& name) {
    return tgtest::takeScreenshot(folder_.path(), shots_, name);
  }

  Rgb pointColour(const Shot& s, int r, int c) const {
    auto [x, y] = pixel(tg::layout::pointPosition(r, c));
    return s.patch(x, y);
  }

  // First, so it goes last: after the game that writes into it has stopped.
  tgtest::TempDir folder_{tgtest::TempDir::forTest("window")};
  GameWindow win_;
  fs::path shots_, data_;
};

TEST_F(WindowTest, PlayerMovesAGoatAndTheTigersReply) {
  Board opening{};
  const Board expected = headlessBoardAfter(1, 1, 0, 0, &opening);

  startGame();
  reachGame(3, true);
  const std::string openingShot = shoot("04-opening");

  markLog();
  tapPoint(1, 1);
  ASSERT_TRUE(waitLog("Selected object is: "));
  std::this_thread::sleep_for(300ms);
  shoot("05-goat-selected");
  markLog();
  tapPoint(0, 0);
  ASSERT_TRUE(waitLog("Going to eat"));
  if (waitLog("Goat Killed", 3s)) shoot("06-capture");
  ASSERT_TRUE(waitLog("Checking threats")) << win_.logText();
  std::this_thread::sleep_for(500ms);
  const std::string replyShot = shoot("07-tigers-reply");

  Shot before(openingShot), after(replyShot);
  ASSERT_TRUE(before.ok() && after.ok());
  // Reference looks taken from the opening: a goat stack, a tiger, an empty point.
  const Rgb goat = pointColour(before, 1, 1);
  const Rgb tiger = pointColour(before, 2, 2);
  const Rgb empty = pointColour(before, 0, 0);
  ASSERT_GT(goat.distance(tiger), 40);
  ASSERT_GT(goat.distance(empty), 40);
  ASSERT_GT(tiger.distance(empty), 40);
  auto looksLike = [&](const Rgb& c) {
    double dg = c.distance(goat), dt = c.distance(tiger), de = c.distance(empty);
    return dg <= dt && dg <= de ? 'g' : (dt <= de ? 't' : '.');
  };
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      auto [goats, tigers] = expected[r][c];
      char want = tigers > 0 ? 't' : goats > 0 ? 'g' : '.';
      if (want == '.' && opening[r][c].first + opening[r][c].second == 0) {
        // Points that were and are empty: compare with their own opening look (corners and edges
        // differ from the inner points).
        EXPECT_LT(pointColour(after, r, c).distance(pointColour(before, r, c)), 40)
            << "point " << r << "," << c;
        continue;
      }
      EXPECT_EQ(looksLike(pointColour(after, r, c)), want) << "point " << r << "," << c;
    }
}

// A whole game with the mouse, to the goats' win: one tiger, and goat moves that trap it when the
// tigers' choices come from seed 1 (the same game the driver suite plays).
TEST_F(WindowTest, AWholeGameWithTheMouseEndsInTheGoatsWin) {
  const std::vector<std::array<int, 4>> moves = {
      {1, 1, 0, 0}, {1, 1, 2, 2}, {3, 3, 3, 2}, {1, 3, 0, 2}, {3, 1, 2, 0}, {3, 2, 4, 2},
      {1, 1, 1, 2}, {3, 3, 2, 4}, {3, 3, 3, 4}, {1, 3, 0, 3}, {1, 3, 0, 4}};
  startGame(1, "4");
  reachGame(1, false);
  Shot board(shoot("08-one-tiger"));
  ASSERT_TRUE(board.ok());
  const Rgb boardLook = pointColour(board, 2, 1);  // an empty inner point

  for (size_t i = 0; i < moves.size(); ++i) {
    const auto& m = moves[i];
    markLog();
    tapPoint(m[0], m[1]);
    ASSERT_TRUE(waitLog("Selected object is: Goat")) << "move " << i;
    tapPoint(m[2], m[3]);
    ASSERT_TRUE(waitLog("goat length: ")) << "move " << i;
    if (i + 1 < moves.size()) {
      ASSERT_TRUE(waitLog("Checking threats")) << "move " << i;
    }
  }
  // The house advert arrived long before the end: it covers the game-over card until a tap. A
  // build without adverts goes straight to the card.
  std::string advertShot;
  if (tg::settings::kAdvertsOn) {
    ASSERT_TRUE(waitLog("house advert shown", 5s)) << win_.logText();
    std::this_thread::sleep_for(150ms);
    advertShot = shoot("10-house-advert");
    tapAt({540, 1200});
    ASSERT_TRUE(waitLog("house advert closed", 5s));
  }
  std::this_thread::sleep_for(500ms);
  Shot over(shoot("09-game-over"));
  ASSERT_TRUE(over.ok());
  if (tg::settings::kAdvertsOn) {
    Shot advert(advertShot);
    auto [ax, ay] = pixel({540, 1200});  // the parchment of the tip card
    EXPECT_GT(advert.patch(ax, ay, 10).distance(over.patch(ax, ay, 10)), 20);
  } else {
    EXPECT_FALSE(logged("house advert shown"));
  }
  // The game-over card covers the board: its light middle is unlike the board's wood.
  auto [x, y] = pixel({540, 960});
  EXPECT_GT(over.patch(x, y, 10).distance(boardLook), 40);
  EXPECT_TRUE(logged("goat length: 13"));
}

// The menu's panels one after another, and the two volume sliders dragged with the mouse.
TEST_F(WindowTest, MenuPanelsOpenAndTheSoundSlidersFollowADrag) {
  using namespace tg::layout;
  startGame();
  ASSERT_TRUE(waitLog("scene MenuScreen shown"));
  std::this_thread::sleep_for(200ms);
  Shot menu(shoot("11-main-menu"));
  ASSERT_TRUE(menu.ok());

  struct Panel {
    tg::Vec2 open, close;
    const char* shot;
  };
  for (const Panel& p : {Panel{kRulesAt, kCardHomeAt, "12-rules"},
                         Panel{kContributionAt, kCardHomeAt, "13-credits"}}) {
    tapAt(p.open);
    std::this_thread::sleep_for(700ms);
    Shot open(shoot(p.shot));
    ASSERT_TRUE(open.ok());
    // The card's parchment now covers the middle of the menu.
    auto [x, y] = pixel({540, 1300});
    EXPECT_GT(open.patch(x, y, 10).distance(menu.patch(x, y, 10)), 60) << p.shot;
    tapAt(p.close);
    std::this_thread::sleep_for(700ms);
    Shot closed(shoot(std::string(p.shot) + "-closed"));
    EXPECT_LT(closed.patch(x, y, 10).distance(menu.patch(x, y, 10)), 10) << p.shot;
  }

  tapAt(kSoundAt);
  std::this_thread::sleep_for(700ms);
  Shot before(shoot("14-sound-panel"));
  ASSERT_TRUE(before.ok());
  // A slider's value runs along it inset by half its height (60) at each end.
  auto along = [](tg::Vec2 at, float v) {
    return tg::Vec2{at.x - kSliderW / 2 + 60 + v * (kSliderW - 120), at.y};
  };
  dragAt(along(kMusicSliderAt, 0.5f), along(kMusicSliderAt, 0.2f));
  dragAt(along(kSfxSliderAt, 0.1f), along(kSfxSliderAt, 0.8f));
  std::this_thread::sleep_for(500ms);
  Shot after(shoot("15-sound-sliders-moved"));
  ASSERT_TRUE(after.ok());
  // Each knob (gold) now stands where the drag ended, over what was bare track before.
  for (tg::Vec2 knob : {along(kMusicSliderAt, 0.2f), along(kSfxSliderAt, 0.8f)}) {
    auto [x, y] = pixel(knob);
    EXPECT_GT(after.patch(x, y, 4).distance(before.patch(x, y, 4)), 40);
    EXPECT_GT(after.patch(x, y, 4).r, after.patch(x, y, 4).b + 60);  // gold, not wood or ink
  }
  // Escape closes the panel before anything else.
  mustRun("xdotool key Escape");
  std::this_thread::sleep_for(500ms);
  Shot closed(shoot("16-sound-closed"));
  auto [x, y] = pixel(kMusicSliderAt);
  EXPECT_LT(closed.patch(x, y, 10).distance(menu.patch(x, y, 10)), 10);
}

}  // namespace
