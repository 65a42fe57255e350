// The driver's words: replies, refusals, time, navigation and what it reports from outside.
#include <gtest/gtest.h>

#include <fstream>

#include "scenes/LandscapeLayout.h"
#include "scenes/Layout.h"
#include "tests/driver/DriverSession.h"

namespace tg::testing {
namespace {

using json::Value;

// The greeting is parsed and written out again before the comparison, so the spacing of the
// driver's own text does not matter, only its content.
TEST(Protocol, GreetingNamesTheSplashAndTheDataDirectory) {
  Session game;
  std::optional<Value> g = json::parse(game.driver().greeting());
  ASSERT_TRUE(g);
  EXPECT_EQ(json::write(*g), json::write(Value::object()
                                             .set("ready", true)
                                             .set("scene", "Splash")
                                             .set("dataDir", game.dataDir())));
}

TEST(Protocol, RefusedCommandsSayWhyAndChangeNothing) {
  Session game;
  // One second in, the scene is still the splash, and the clock and frame count are no longer
  // zero, so a refused command that reset them would show as well as one that advanced them.
  game.ok("run 1");
  struct Case {
    const char* line;
    const char* error;  // a part of the error text, or "" when any text will do
  };
  // Words are matched by case and a leading space is not skipped: "State" is unknown and " state"
  // counts as empty. 1e9 seconds in steps of 1e-6 would be 1e15 frames, so that run has to be
  // refused before it starts.
  const Case cases[] = {
      {"", "empty command"},
      {"dance", "unknown command dance"},
      {"State", "unknown command"},
      {" state", "empty command"},
      {"frame 0", ""},
      {"frame -0.1", ""},
      {"frame x", ""},
      {"frame nan", ""},
      {"frame 1 2", "usage"},
      {"run", "usage"},
      {"run -1", ""},
      {"run 1 0", ""},
      {"run 1e9 1e-6", "too many frames"},
      {"tap 1", "usage"},
      {"tap 5 0", ""},
      {"tap 0 -1", ""},
      {"tap 1.5 1", ""},
      {"tap 1 1", "game scene"},  // still on the splash
      {"click", "usage"},
      {"click Start", "no button named Start"},
      {"slider MusicSlider", "usage"},
      {"slider MusicSlider loud", "VALUE"},
      {"slider Nope 0.5", "no slider named Nope"},
      {"rect", "usage"},
      {"rect Nope", "Nope"},
      {"state now", "usage"},
      {"log all", "usage"},
      {"advert", "usage"},
      {"advert leave", "usage"},
      {"advert arrive", "no advert"},
      {"files please", "usage"},
      {"quit now", "usage"},
  };
  // Taken once, ahead of the whole table. The state carries time and frame, so a command that
  // played even one frame before failing breaks the comparison after the loop, though that
  // comparison cannot tell which row did it.
  Value before = game.state();
  for (const Case& c : cases) {
    std::string error = game.refused(c.line);
    // Searching for an empty string succeeds at position 0, so rows with "" only require that the
    // command is refused.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " -> " << error;
  }
  EXPECT_EQ(game.state(), before);
  // The last row, "quit now", must not end the driver on its way to being refused.
  EXPECT_FALSE(game.driver().finished());
}

TEST(Protocol, FrameAndRunAdvanceVirtualTimeOnly) {
  Session game(60);
  Value f = game.ok("frame");
  EXPECT_EQ(f["frame"].asNumber(), 1);
  EXPECT_NEAR(f["time"].asNumber(), 1.0 / 60, 1e-12);
  EXPECT_EQ(f["scene"].asString(), "Splash");

  // At 60 frames a second this adds 60 frames to the one already played.
  Value r = game.ok("run 1");
  EXPECT_EQ(r["frame"].asNumber(), 61);
  // The second number is the step: 0.5 / 0.25 gives 2 frames, from 61 to 63.
  r = game.ok("run 0.5 0.25");
  EXPECT_EQ(r["frame"].asNumber(), 63);
  // 1/60 has no exact binary form and is added up many times here, hence a wider tolerance than
  // after a single frame.
  EXPECT_NEAR(r["time"].asNumber(), 1.0 / 60 + 1.5, 1e-9);
  // A run that does not divide evenly ends on the first frame at or past the time asked for.
  r = game.ok("run 0.3 0.25");
  // 0.3 / 0.25 is 1.2 steps, so two frames are played, from 63 to 65.
  EXPECT_EQ(r["frame"].asNumber(), 65);
  // A run of zero seconds is accepted and plays no frame, unlike "frame 0", which is refused.
  EXPECT_EQ(game.ok("run 0")["frame"].asNumber(), 65);
  EXPECT_EQ(game.ok("frame 0.125")["frame"].asNumber(), 66);
}

TEST(Protocol, TheFpsOptionSetsTheDefaultStep) {
  Session game(4);
  // A quarter of a second is exact in binary, so this can be compared without a tolerance; the run
  // of one second then adds 4 frames to the first.
  EXPECT_EQ(game.ok("frame")["time"].asNumber(), 0.25);
  EXPECT_EQ(game.ok("run 1")["frame"].asNumber(), 5);
}

TEST(Protocol, NavigatesFromSplashToTheGameAndBack) {
  Session game;
  Value s = game.state();
  EXPECT_EQ(s["scene"].asString(), "Splash");
  EXPECT_TRUE(s["board"].isNull());
  EXPECT_TRUE(s["panels"].isNull());

  s = game.runUntil([](const Value& v) { return Session::isScene(v, "MenuScreen"); });
  EXPECT_EQ(s["panels"]["MenuScreen"], Value(true));
  EXPECT_EQ(s["panels"]["TigerSelectionScreen"], Value(false));
  EXPECT_TRUE(s["pieces"].isNull());

  // The tiger-count buttons lie on the hidden selection panel until Start opens it.
  EXPECT_NE(game.refused("click 3").find("not shown"), std::string::npos);
  // The refused click must not have chosen a tiger count behind the hidden panel.
  EXPECT_EQ(game.state()["TigersAmount"], s["TigersAmount"]);
  EXPECT_EQ(game.ok("click Start")["target"].asString(), "Start");
  s = game.state();
  EXPECT_EQ(s["panels"]["MenuScreen"], Value(false));
  EXPECT_EQ(s["panels"]["TigerSelectionScreen"], Value(true));

  // The same word means different things by scene: here 3 is a tiger count, in the game scene a
  // number names a board point.
  game.ok("click 3");
  EXPECT_EQ(game.state()["TigersAmount"].asNumber(), 3);
  s = game.runUntil([](const Value& v) { return Session::isScene(v, "GamePlayMain"); });
  EXPECT_FALSE(s["board"].isNull());
  EXPECT_EQ(s["Informations"].size(), 7u);
  EXPECT_EQ(s["texts"].size(), 4u);
  EXPECT_EQ(s["gameOverPanel"].size(), 4u);
  // The game scene has only the sound panel of the menu's panels.
  EXPECT_EQ(s["panels"], Value::object().set("SoundPanel", false));
  // A button of another scene does not exist at all, which is a different refusal from "not shown"
  // for one on a hidden panel.
  EXPECT_EQ(game.refused("click Start"), "no button named Start");

  game.ok("click Back");
  s = game.runUntil([](const Value& v) { return Session::isScene(v, "MenuScreen"); });
  // The old game's driver is gone with its scene; nothing of it is reported.
  for (const char* field : {"board", "pieces", "selected", "TempGoatCells", "theats", "shown",
                            "Informations", "texts", "gameOverPanel"})
    EXPECT_TRUE(s[field].isNull()) << field;
  EXPECT_EQ(game.refused("tap 2 2"), "tap needs the game scene");
}

TEST(Protocol, RectIsTheShownObjectsScreenRectangle) {
  Session game;
  game.startGame(1);
  // Points are numbered from 1 along the rows, so (2, 2) is 2 * 5 + 2 + 1 = 13.
  Value r = game.ok("rect 13");  // board point (2, 2)
  const Vec2 centre = layout::pointPosition(2, 2);
  // x and y are the corner with the smallest coordinates, half a point's size away from the centre
  // on each axis.
  EXPECT_EQ(r["x"].asNumber(), centre.x - layout::kPointSize / 2);
  EXPECT_EQ(r["y"].asNumber(), centre.y - layout::kPointSize / 2);
  EXPECT_EQ(r["w"].asNumber(), layout::kPointSize);
  EXPECT_EQ(r["h"].asNumber(), layout::kPointSize);
  // Hidden until the game ends.
  EXPECT_NE(game.refused("rect PlayAgain").find("PlayAgain"), std::string::npos);
}

// `landscape` is where a window wider than tall draws the object: the board on the left, the
// menu's buttons in the right column.
TEST(Protocol, RectAlsoTellsWhereTheLandscapeScreenDrawsIt) {
  Session game;
  game.startGame(1);
  Value wide = game.ok("rect 13")["landscape"];
  // The portrait position is mapped into the landscape board area; the size stays the same, as the
  // checks of w and h show.
  const Vec2 centre = landscape::kBoard.at(layout::pointPosition(2, 2));
  EXPECT_EQ(wide["x"].asNumber(), centre.x - layout::kPointSize / 2);
  EXPECT_EQ(wide["y"].asNumber(), centre.y - layout::kPointSize / 2);
  EXPECT_EQ(wide["w"].asNumber(), layout::kPointSize);
  EXPECT_EQ(wide["h"].asNumber(), layout::kPointSize);
  game.ok("click Back");
  // The click only starts the way back, and the menu has to be there before its button has a
  // rectangle.
  game.ok("run 3");
  Value start = game.ok("rect Start")["landscape"];
  const Vec2 at = landscape::kMenuButtons.at(layout::kStartAt);
  // Corner plus half the size is the centre, so the button's size need not be known here.
  EXPECT_EQ(start["x"].asNumber() + start["w"].asNumber() / 2, at.x);
  EXPECT_EQ(start["y"].asNumber() + start["h"].asNumber() / 2, at.y);
}

TEST(Protocol, TapReportsTheObjectThatReceivedIt) {
  Session game;
  game.startGame(4);
  // With four tigers the centre is free, so the tap reaches the point itself and the reply is its
  // number; on an occupied point the piece gets the tap.
  EXPECT_EQ(game.ok("tap 2 2")["target"].asString(), "13");  // the empty centre point
  EXPECT_EQ(game.ok("tap 0 2")["target"].asString(), "Tiger(Clone)");
  EXPECT_EQ(game.ok("tap 1 1")["target"].asString(), "Goat(Clone)");
}

TEST(Protocol, LogGivesEachLineOnce) {
  Session game;
  game.startGame(2);
  // This first read also takes away whatever the opening logged, so that the later reads see only
  // what came after it.
  Value first = game.ok("log")["log"];
  // One threat check per tiger at the opening.
  int checks = 0;
  for (const Value& line : first.asArray()) checks += line.asString() == "Checking threats";
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(game.ok("log")["log"], Value::array());
  game.ok("tap 1 1");
  EXPECT_EQ(game.ok("log")["log"], Value::array().push("Selected object is: Goat(Clone)"));
}

TEST(Protocol, EventsGiveWhatWentOutwardSinceTheLastEvents) {
  Session game;
  Value none = Value::object()
                   .set("ok", true)
                   .set("sounds", Value::array())
                   .set("urls", Value::array())
                   .set("adverts", Value::array())
                   .set("quit", false);
  EXPECT_EQ(game.ok("events"), none);

  // What the platform records is reported once each, in order.
  HeadlessServices& sys = game.driver().services();
  // The services are called directly, in place of the game, so the expected events are known
  // exactly.
  sys.playSound("Vera", 1, false);
  sys.playSound("Halum", 1, false);
  sys.openUrl("https://example.org/a");
  std::unique_ptr<Interstitial> ad = sys.adverts().createInterstitial("unit");
  // Loading only records a request. The advert counts as loaded once "advert arrive" delivers it,
  // and `ad` must stay alive until then to be asked.
  ad->load(AdRequest{});
  Value e = game.ok("events");
  EXPECT_EQ(e["sounds"], Value::array().push("Vera").push("Halum"));
  EXPECT_EQ(e["urls"], Value::array().push("https://example.org/a"));
  EXPECT_EQ(e["adverts"], Value::array().push("request"));
  // Reading the events empties the lists, so a second read matches the reply of a fresh session.
  EXPECT_EQ(game.ok("events"), none);

  EXPECT_FALSE(ad->isLoaded());
  game.ok("advert arrive");
  EXPECT_TRUE(ad->isLoaded());

  sys.quit();
  EXPECT_EQ(game.ok("events")["quit"], Value(true));
}

TEST(Protocol, FilesAreReadFromTheDataDirectoryAsTheyAre) {
  Session game;
  Value f = game.ok("files");
  // A file that does not exist is reported as null, not as empty text.
  EXPECT_TRUE(f["Score.txt"].isNull());
  EXPECT_TRUE(f["MovesStore.txt"].isNull());
  EXPECT_TRUE(f["audio.txt"].isNull());
  // The temporary stream is destroyed at the end of this statement, which writes out and closes
  // the file before the driver reads it. The quotes and the newline test that the text survives
  // the JSON reply.
  std::ofstream(game.dataDir() + "/MovesStore.txt") << "0,12,\"odd\"\n";
  EXPECT_EQ(game.ok("files")["MovesStore.txt"].asString(), "0,12,\"odd\"\n");
}

TEST(Protocol, QuitRepliesAndFinishes) {
  Session game;
  EXPECT_EQ(game.ok("quit"), Value::object().set("ok", true));
  EXPECT_TRUE(game.driver().finished());
}

TEST(Protocol, PlatformWordsMapToTheSystemsNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"android", "Android"}, {"iphone", "iPhone"}, {"other", "other"}};
  for (auto [word, name] : cases) {
    EXPECT_EQ(platformIdentity(word), name);
    // The platform word is the third argument, so the frame rate and the seed have to be given
    // before it.
    Session game(60, 1, word);
    EXPECT_EQ(game.driver().services().platform(), name);
  }
}

TEST(Protocol, CarriageReturnsAtLineEndsAreIgnored) {
  Session game;
  // Were the carriage return kept, the command word would be "frame\r" and not be recognised.
  EXPECT_EQ(game.ok("frame\r")["frame"].asNumber(), 1);
}

}  // namespace
}  // namespace tg::testing
