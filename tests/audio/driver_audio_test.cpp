// The sound as the driver reports it: the `audio` snapshot, the sliders, audio.txt, and the effect
// operations that the board starts during a game.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/driver/DriverSession.h"

namespace tg::testing {
namespace {

using json::Value;

Value volumes(std::initializer_list<float> vs) {
  Value out = Value::array();
  for (float v : vs) out.push(v);
  return out;
}

Value audio(std::initializer_list<float> music, std::initializer_list<float> sfx, float musicSlider,
            float sfxSlider) {
  return Value::object()
      .set("music", volumes(music))
      .set("sfx", volumes(sfx))
      .set("sliders", volumes({musicSlider, sfxSlider}));
}

bool inMenu(const Value& s) {
  return Session::isScene(s, "MenuScreen");
}

TEST(DriverAudio, SnapshotShowsTheVolumesTheFileAndTheSlidersGive) {
  Session game;
  EXPECT_TRUE(game.state()["audio"].isNull()) << "no scene has registered the holder yet";
  Value s = game.runUntil(inMenu);
  // First run: the scene's volumes in the players, the default positions on the sliders.
  EXPECT_EQ(s["audio"], audio({0.6f}, {1, 1, 1, 1, 1}, 0.7f, 1));
  EXPECT_EQ(game.ok("files")["audio.txt"], Value("0.6,1\n"));

  game.ok("click Sound");
  game.ok("slider SfxSlider 0");
  EXPECT_EQ(game.state()["audio"], audio({0.6f}, {0, 0, 0, 0, 0}, 0.7f, 0));
  game.ok("slider MusicSlider 0.25");
  EXPECT_EQ(game.state()["audio"], audio({0.25f}, {0, 0, 0, 0, 0}, 0.25f, 0));
  EXPECT_EQ(game.ok("files")["audio.txt"], Value("0.25,0\n"));

  // The game scene reads the same volumes back.
  game.ok("click Sound");
  game.startGame(2);
  EXPECT_EQ(game.state()["audio"], audio({0.25f}, {0, 0, 0, 0, 0}, 0.25f, 0));
}

TEST(DriverAudio, StoredVolumesAreAppliedWhenTheMenuOpens) {
  Session game;
  std::ofstream(game.dataDir() + "/audio.txt") << "0.25,0.8\n";
  Value s = game.runUntil(inMenu);
  EXPECT_EQ(s["audio"], audio({0.25f}, {0.8f, 0.8f, 0.8f, 0.8f, 0.8f}, 0.25f, 0.8f));
  EXPECT_EQ(game.ok("files")["audio.txt"], Value("0.25,0.8\n"));
}

// Seed 11 with three tigers: the goat from (1,1) to (0,0), and the tigers capture in reply.
TEST(DriverAudio, SelectionsAndACaptureSoundInTheirOrderAndTheMusicIsNoEvent) {
  Session game(60, 11);
  game.startGame(3);
  game.ok("events");
  game.ok("tap 1 1");
  EXPECT_EQ(game.ok("events")["sounds"], Value::array().push("VeraSelected"));
  game.ok("tap 0 0");
  Value before = game.state()["Informations"][0];
  Value after = game.runUntil(Session::goatsTurn)["Informations"][0];
  ASSERT_NE(before, after) << "the tigers did not capture";
  // The tiger is selected as the player's pieces are, and the goat's cry comes before the pounce.
  EXPECT_EQ(game.ok("events")["sounds"],
            Value::array().push("HalumSelected").push("Vera").push("Halum"));
}

}  // namespace
}  // namespace tg::testing
