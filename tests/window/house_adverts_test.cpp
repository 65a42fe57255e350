// The desktop's house advert on its own clock: when a requested card arrives, how long a shown
// one stays, that it never covers a result before the player has seen it, and that a build
// without adverts never gets one. The whole games run headless, with the card's clock advanced
// after every frame as the window advances it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "board/GetConnectedCells.h"
#include "board/TransitionsOnGrids.h"
#include "platform/World.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/sdl/HouseAdverts.h"
#include "scenes/Layout.h"
#include "scenes/Scenes.h"
#include "shell/Settings.h"
#include "tests/TempDir.h"

namespace tg {
namespace {

constexpr double kDt = 1.0 / 64;  // exact in binary: 3 seconds are exactly 192 frames

TEST(HouseAdverts, ArrivesAfterItsDelayComesAfterTheResultStaysFiveSecondsWithANewTip) {
  HouseAdverts ads(3, true);
  auto first = ads.createInterstitial("unit");
  first->load(AdRequest{});
  ads.advance(2.75);
  EXPECT_FALSE(first->isLoaded());
  first->show();  // not arrived: nothing shows, nothing waits
  EXPECT_FALSE(ads.showing());
  EXPECT_FALSE(ads.held());
  ads.advance(0.25);
  EXPECT_TRUE(first->isLoaded());

  // Asked to show as a result appears: the result stays in sight for its full time first. The
  // first advance is the frame that draws the result.
  first->show();
  EXPECT_FALSE(first->isLoaded());  // a card shows once
  EXPECT_TRUE(ads.held());
  ads.advance(0.25);
  for (double t = 0.25; t < HouseAdverts::kResultSeconds; t += 0.25) {
    ads.advance(0.25);
    EXPECT_FALSE(ads.showing()) << t;
  }
  ads.advance(0.25);
  EXPECT_TRUE(ads.showing());
  EXPECT_FALSE(ads.held());
  const std::string tip = ads.tip();
  ads.advance(HouseAdverts::kShowSeconds - 0.25);
  EXPECT_TRUE(ads.showing());
  ads.advance(0.25);
  EXPECT_FALSE(ads.showing());

  // The next card, brought by the player leaving the result and dismissed by a tap long before
  // its time is up, had another tip.
  auto second = ads.createInterstitial("unit");
  second->load(AdRequest{});
  ads.advance(3);
  second->show();
  ads.advance(0.25);
  EXPECT_FALSE(ads.showing());
  ads.resultLeft();
  EXPECT_TRUE(ads.showing());
  EXPECT_NE(ads.tip(), tip);
  ads.dismiss();
  EXPECT_FALSE(ads.showing());
  // Leaving with no card waiting brings none.
  ads.resultLeft();
  EXPECT_FALSE(ads.showing());
}

TEST(HouseAdverts, ABuildWithoutAdvertsNeverGetsOne) {
  HouseAdverts off(1, false);
  auto ad = off.createInterstitial("unit");
  ad->load(AdRequest{});
  off.advance(60);
  EXPECT_FALSE(ad->isLoaded());
  ad->show();
  off.resultLeft();
  off.advance(10);
  EXPECT_FALSE(off.showing());
}

// The headless system with the desktop's house advert as its advert service.
class DesktopServices : public HeadlessServices {
 public:
  using HeadlessServices::HeadlessServices;
  AdvertService& adverts() override { return house; }
  HouseAdverts house;
};

using Moves = std::vector<std::pair<std::array<int, 2>, std::array<int, 2>>>;
// One tiger, seed 1: the tiger ends on (1,4) with its whole room taken.
const Moves kGoatsWin = {{{1, 1}, {0, 0}}, {{1, 1}, {2, 2}}, {{3, 3}, {3, 2}}, {{1, 3}, {0, 2}},
                         {{3, 1}, {2, 0}}, {{3, 2}, {4, 2}}, {{1, 1}, {1, 2}}, {{3, 3}, {2, 4}},
                         {{3, 3}, {3, 4}}, {{1, 3}, {0, 3}}, {{1, 3}, {0, 4}}};
// One tiger, goats careless: the last move gives the tiger its twelfth goat.
const Moves kTigersWin = {{{1, 1}, {2, 1}}, {{1, 1}, {0, 1}}, {{3, 1}, {3, 2}}, {{3, 1}, {4, 1}},
                          {{1, 3}, {2, 3}}, {{3, 3}, {4, 3}}, {{1, 3}, {1, 2}}, {{2, 3}, {3, 3}},
                          {{4, 3}, {3, 3}}, {{3, 2}, {3, 3}}, {{0, 1}, {1, 1}}, {{1, 2}, {1, 1}}};

// One run of the game on the desktop's advert service, in a data folder of its own.
class DesktopGame {
 public:
  DesktopGame() {
    resetGameStatics();
    bootGame(world);
  }
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;
  ~DesktopGame() { resetGameStatics(); }

  // One frame of the window: the game, then the card's clock.
  void frame() {
    world.frame(kDt);
    services.house.advance(kDt);
  }
  void run(double seconds) {
    for (double t = 0; t < seconds; t += kDt) frame();
  }
  template <class Done>
  bool runUntil(Done done, double seconds) {
    for (double t = 0; t < seconds && !done(); t += kDt) frame();
    return done();
  }
  ObjectRef shown(const char* name) { return world.findByName(name, true); }
  // The scene of that name is loaded and faded in.
  bool reached(const char* scene) {
    return runUntil([&] { return world.activeScene() == scene && !world.transition().running(); },
                    5);
  }
  // A press of the shown button of that name, as the driver's click makes it.
  void click(const char* name) {
    for (ObjectRef o : world.allObjects())
      if (o->name == name && o->activeInHierarchy() && o->get<Button>()) {
        world.click(o);
        return;
      }
    ADD_FAILURE() << "no shown button " << name;
  }
  HouseAdverts& house() { return services.house; }
  // The outcome's heading on the game-over card; empty when none or both show.
  std::string heading() {
    ObjectRef goats = shown("GoatsWinHeading"), tigers = shown("TigersWinHeading");
    if (static_cast<bool>(goats) == static_cast<bool>(tigers)) return "";
    return (goats ? goats : tigers)->get<Text>()->text;
  }

  // From the splash to the end of a one-tiger game: the frame that ends it has just run.
  void playToTheEnd(const Moves& moves) {
    ASSERT_TRUE(reached("MenuScreen"));
    click("Start");
    click("1");
    ASSERT_TRUE(reached("GamePlayMain"));
    for (const auto& [from, to] : moves) {
      ASSERT_FALSE(GetConnectedCells::GameOver) << "the game ended early";
      world.click(world.hitTest(layout::pointPosition(from[0], from[1])));
      world.click(world.hitTest(layout::pointPosition(to[0], to[1])));
      ASSERT_FALSE(GetConnectedCells::Playable) << "move refused";
      ASSERT_TRUE(runUntil(
          [] {
            return GetConnectedCells::GameOver ||
                   (GetConnectedCells::Playable && TransitionsOnGrids::TurnFor == "Goat");
          },
          10));
    }
    ASSERT_TRUE(GetConnectedCells::GameOver);
  }

 private:
  tgtest::TempDir dir_{tgtest::TempDir::forTest("house-advert")};
  DesktopServices services{dir_.path()};

 public:
  World world{services, 1};
};

// What the player sees of the result: the card, the outcome under its own heading, and the
// board's last word.
struct Result {
  bool card, goatsWin, tigersWin;
  std::string heading;
  std::string goatsLeft;
  size_t trapped;
  friend bool operator==(const Result&, const Result&) = default;
};

TEST(HouseAdvertGame, TheResultStaysInSightThreeSecondsBeforeTheCardComes) {
  struct Case {
    const char* what;
    const Moves* moves;
    Result result;
  };
  const Case cases[] = {
      {"goats' win", &kGoatsWin, {true, true, false, "GOATS WIN", "13", 1}},
      {"tigers' win", &kTigersWin, {true, false, true, "TIGERS WIN", "4", 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesktopGame game;
    game.playToTheEnd(*c.moves);
    auto seen = [&] {
      return Result{static_cast<bool>(game.shown("GameOverPanel")),
                    static_cast<bool>(game.shown("GoatsWin")),
                    static_cast<bool>(game.shown("TigersWin")),
                    game.heading(),
                    GetConnectedCells::getConnected->Informations[0]->text,
                    game.world.findAllWithTag("Trapped").size()};
    };
    // The board's last word is on screen: the tiger red in its trap, or the capture done.
    EXPECT_EQ(seen(), c.result);
    for (ObjectRef tiger : game.world.findAllWithTag("Trapped"))
      EXPECT_TRUE(tiger->get<Image>()->tint == (Color{1, 0, 0, 1}));
    EXPECT_FALSE(game.house().showing());
    EXPECT_EQ(game.house().held(), settings::kAdvertsOn);

    // The frame that ended the game drew the result; for three seconds nothing covers it.
    const int frames = static_cast<int>(HouseAdverts::kResultSeconds / kDt);
    for (int i = 1; i < frames; ++i) {
      game.frame();
      ASSERT_FALSE(game.house().showing()) << "the card came " << i * kDt << " s after the end";
    }
    EXPECT_EQ(seen(), c.result);
    game.frame();
    EXPECT_EQ(game.house().showing(), settings::kAdvertsOn);
  }
}

TEST(HouseAdvertGame, LeavingTheResultSoonerBringsTheCardWithTheLeave) {
  for (const char* leave : {"PlayAgain", "Back"}) {
    SCOPED_TRACE(leave);
    DesktopGame game;
    game.playToTheEnd(kGoatsWin);
    game.run(1);
    EXPECT_FALSE(game.house().showing());
    game.click(leave);
    EXPECT_EQ(game.house().showing(), settings::kAdvertsOn);
  }
}

// Leaving a game that is still running brings no card, even with one arrived.
TEST(HouseAdvertGame, LeavingARunningGameBringsNoCard) {
  DesktopGame game;
  ASSERT_TRUE(game.reached("MenuScreen"));
  game.click("Start");
  game.click("1");
  game.run(settings::kHouseAdvertDelay + 2);
  ASSERT_EQ(game.world.activeScene(), "GamePlayMain");
  game.click("Back");
  game.click("LeaveGame");  // the game asks first, as it is not over
  game.run(5);
  ASSERT_EQ(game.world.activeScene(), "MenuScreen");
  EXPECT_FALSE(game.house().showing());
  EXPECT_FALSE(game.house().held());
}

}  // namespace
}  // namespace tg
