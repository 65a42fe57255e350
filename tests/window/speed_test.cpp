// The speed setting in the real window (under Xvfb, driven through xdotool): Fast chosen on the
// game's sound panel is lit there, kept in its file, and the next move and the tigers' reply
// take about half the wall time that the move before took at Normal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/Storage.h"
#include "scenes/Layout.h"
#include "tests/TempDir.h"
#include "tests/window/GameWindow.h"
#include "tests/window/Screenshot.h"
#include "tests/window/WindowFixture.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using tgtest::Shot;

class SpeedWindowTest : public tgtest::WindowFixture {
 protected:
  SpeedWindowTest() : WindowFixture("window-speed") {}

  // Seconds of wall time from the tap that moves a goat to the goats' next turn (the tigers
  // have replied and the threats are checked anew).
  double timedGoatMove(int fromR, int fromC, int toR, int toC) {
    win_.markLog();
    win_.tapAt(tg::layout::pointPosition(fromR, fromC));
    EXPECT_TRUE(win_.waitLog("Selected object is: Goat"));
    win_.markLog();
    const auto start = std::chrono::steady_clock::now();
    win_.tapAt(tg::layout::pointPosition(toR, toC));
    EXPECT_TRUE(win_.waitLog("Checking threats")) << win_.logText();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

TEST_F(SpeedWindowTest, FastOnTheSoundPanelEndsTheNextMoveInAboutHalfTheTime) {
  using namespace tg::layout;
  // The test-only clock factor stays at 1: the wall time measured is the player's.
  ASSERT_TRUE(win_.startGame({"--data-dir", data_.string(), "--seed", "1", "--time-scale", "1"}));
  ASSERT_TRUE(win_.waitLog("scene MenuScreen shown"));
  std::this_thread::sleep_for(200ms);
  win_.tapAt(kStartAt);
  std::this_thread::sleep_for(400ms);
  win_.tapAt(tigerButtonAt(1));
  ASSERT_TRUE(win_.waitLog("scene GamePlayMain shown"));
  std::this_thread::sleep_for(300ms);

  // The first two goat moves of the goats' win over one tiger with seed 1.
  const double normal = timedGoatMove(1, 1, 0, 0);

  win_.tapAt(kSoundAt);
  std::this_thread::sleep_for(700ms);
  Shot before(shoot("30-speed-normal"));
  win_.markLog();
  win_.tapAt(speedButtonAt(1));
  ASSERT_TRUE(win_.waitLog("Speed: Fast"));
  std::this_thread::sleep_for(300ms);
  Shot after(shoot("31-speed-fast"));
  ASSERT_TRUE(before.ok() && after.ok());
  // The lit button swaps: Fast now looks as Normal did, and Normal as Fast did.
  auto [nx, ny] = win_.pixel(speedButtonAt(0) + tg::Vec2{-110, 0});
  auto [fx, fy] = win_.pixel(speedButtonAt(1) + tg::Vec2{-110, 0});
  EXPECT_GT(before.patch(nx, ny, 3).distance(before.patch(fx, fy, 3)), 40);
  EXPECT_LT(after.patch(fx, fy, 3).distance(before.patch(nx, ny, 3)), 20);
  EXPECT_LT(after.patch(nx, ny, 3).distance(before.patch(fx, fy, 3)), 20);
  EXPECT_EQ(tg::storage::read((data_ / "Speed.txt").string()),
            std::optional<std::string>("Fast\n"));
  win_.tapAt(kSoundCloseAt);
  std::this_thread::sleep_for(700ms);

  const double fast = timedGoatMove(1, 1, 2, 2);
  // Two courses each: about 4 seconds at Normal, 2 at Fast, plus the frames of the reply.
  EXPECT_NEAR(normal, 4.0, 0.8);
  EXPECT_NEAR(fast / normal, 0.5, 0.12) << "Normal " << normal << " s, Fast " << fast << " s";
}

}  // namespace
