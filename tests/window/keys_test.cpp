// Keyboard play and the mouse's marks in the real window (under Xvfb, driven through xdotool),
// read back from the screen's pixels: the focus ring round a button and round a board point, a
// goat moved by keys alone, and a button lit under the mouse and darker while held down.
#include <SDL.h>
#include <gtest/gtest.h>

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

// The light middle of the focus ring.
const Rgb kRingLight{246, 241, 228};

double brightness(const Rgb& c) {
  return (c.r + c.g + c.b) / 3;
}

class KeysWindowTest : public tgtest::WindowFixture {
 protected:
  KeysWindowTest() : WindowFixture("window-keys") {}

  // Keys go to the focused window: the game's own.
  void key(const std::string& name) {
    tgtest::mustRun("xdotool search --name 'Tigers & Goats' windowfocus --sync key " + name);
    std::this_thread::sleep_for(150ms);
  }
  void mouseTo(tg::Vec2 ref) {
    auto [x, y] = win_.pixel(ref);
    tgtest::mustRun("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
  }
  Rgb at(const Shot& s, tg::Vec2 ref, int half = 1) const {
    auto [x, y] = win_.pixel(ref);
    return s.patch(x, y, half);
  }
};

TEST_F(KeysWindowTest, TheRingGoesRoundAButtonAndAPointAndTheKeysPlayAMove) {
  ASSERT_TRUE(win_.startGame({"--data-dir", data_.string(), "--seed", "1"}));
  ASSERT_TRUE(win_.waitLog("scene MenuScreen shown"));
  std::this_thread::sleep_for(300ms);
  // Above the middle of the Play button, where the ring's light band lies once it is ringed.
  const tg::Vec2 overStart{tg::layout::kStartAt.x, tg::layout::kStartAt.y - 70 - 17};
  Shot menu(shoot("40-menu-no-focus"));
  ASSERT_TRUE(menu.ok());
  EXPECT_GT(at(menu, overStart).distance(kRingLight), 60) << "a ring before any key";

  key("Tab");  // the sound button, first in reading order
  key("Tab");
  Shot ringed(shoot("41-focus-on-a-button"));
  ASSERT_TRUE(ringed.ok());
  EXPECT_LT(at(ringed, overStart).distance(kRingLight), 40);

  // Enter presses it; a digit chooses one tiger.
  win_.markLog();
  key("Return");
  std::this_thread::sleep_for(400ms);
  key("1");
  ASSERT_TRUE(win_.waitLog("scene GamePlayMain shown")) << win_.logText();
  std::this_thread::sleep_for(300ms);

  // The first arrow shows the ring on the centre; two more take it to the stack on (1,1).
  key("Left");
  key("Up");
  key("Left");
  const tg::Vec2 p = tg::layout::pointPosition(1, 1);
  // On the ring's light band, half way between the ticks at the top and at the right.
  const tg::Vec2 onRing{p.x + 61, p.y - 61};
  Shot point(shoot("42-focus-on-a-point"));
  ASSERT_TRUE(point.ok());
  EXPECT_LT(at(point, onRing).distance(kRingLight), 50);
  const tg::Vec2 q = tg::layout::pointPosition(3, 3);
  EXPECT_GT(at(point, {q.x + 61, q.y - 61}).distance(kRingLight), 60) << "a ring on (3,3) too";

  // Enter takes the goat, Up and Space move it to (0,1), and the tiger replies.
  win_.markLog();
  key("Return");
  ASSERT_TRUE(win_.waitLog("Selected object is: Goat(Clone)")) << win_.logText();
  key("Up");
  key("space");
  ASSERT_TRUE(win_.waitLog("Checking threats", 15s)) << win_.logText();
}

TEST_F(KeysWindowTest, AButtonIsLighterUnderTheMouseAndDarkerWhileHeld) {
  ASSERT_TRUE(win_.startGame({"--data-dir", data_.string(), "--seed", "1"}));
  ASSERT_TRUE(win_.waitLog("scene MenuScreen shown"));
  std::this_thread::sleep_for(300ms);
  // Inside the Play button's gold, left of its caption.
  const tg::Vec2 gold{tg::layout::kStartAt.x - 230, tg::layout::kStartAt.y};
  mouseTo({60, 1880});  // on no button
  std::this_thread::sleep_for(300ms);
  Shot plain(shoot("43-button-plain"));
  mouseTo(gold);
  std::this_thread::sleep_for(300ms);
  Shot lit(shoot("44-button-hovered"));
  tgtest::mustRun("xdotool mousedown 1");
  std::this_thread::sleep_for(300ms);
  Shot held(shoot("45-button-held"));
  // Let go away from it: no click, and the menu stays.
  win_.markLog();
  mouseTo({60, 1880});
  tgtest::mustRun("xdotool mouseup 1");
  std::this_thread::sleep_for(300ms);
  Shot after(shoot("46-button-let-go-elsewhere"));
  ASSERT_TRUE(plain.ok() && lit.ok() && held.ok() && after.ok());

  const double base = brightness(at(plain, gold, 3));
  EXPECT_GT(brightness(at(lit, gold, 3)), base + 15);
  EXPECT_LT(brightness(at(held, gold, 3)), base - 15);
  EXPECT_NEAR(brightness(at(after, gold, 3)), base, 3);
  EXPECT_FALSE(win_.logged("scene")) << "the held button was not clicked: " << win_.logText();
}

}  // namespace
