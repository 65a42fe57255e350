// Play by keys through the driver: `key NAME` and the snapshot's `focus`. A whole seeded game by
// keys alone is the same game as by taps, move by move; the ring never changes the game, and a
// key that finds nothing to do does nothing, silently.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/driver/DriverSession.h"
#include "tests/driver/ScriptedGames.h"

namespace tg::testing {
namespace {

using json::Value;

// The snapshot without the focus: what the game itself is.
Value game(const Value& s) {
  Value out = Value::object();
  for (const auto& [key, value] : s.asObject())
    if (key != "focus") out.set(key, value);
  return out;
}

Value focus(Session& game) {
  return game.state()["focus"];
}

// Tab (or Shift+Tab) until the named button has the focus; fails after a whole round.
void tabTo(Session& game, const std::string& name, const char* key = "key Tab") {
  for (int i = 0; i < 30; ++i) {
    if (game.ok(key)["focus"] == Value(name)) return;
  }
  ADD_FAILURE() << "Tab never reached " << name;
}

// The arrows that take the ring to the point; the first arrow only shows it.
void ringTo(Session& game, Point p) {
  Value f = focus(game);
  if (!f.isArray()) f = game.ok("key Left")["focus"];
  ASSERT_TRUE(f.isArray()) << "no ring on the board: " << json::write(f);
  int row = static_cast<int>(f[0].asNumber()), col = static_cast<int>(f[1].asNumber());
  for (; row < p.row; ++row) game.ok("key Down");
  for (; row > p.row; --row) game.ok("key Up");
  for (; col < p.col; ++col) game.ok("key Right");
  for (; col > p.col; --col) game.ok("key Left");
  ASSERT_EQ(focus(game), pointValue(p));
}

// Splash, menu, tiger choice and every move of the game, then Play again: by taps and clicks, or
// by keys alone. The states after each step, for the two to be compared.
std::vector<Value> playedGame(bool byKeys, int tigers, const Moves& moves) {
  Session s(60, 1);
  std::vector<Value> states;
  s.runUntil([](const Value& v) { return Session::isScene(v, "MenuScreen"); });
  if (byKeys) {
    tabTo(s, "Start");
    EXPECT_EQ(s.ok("key Enter")["target"], Value("Start"));
    EXPECT_EQ(s.ok("key " + std::to_string(tigers))["target"], Value(std::to_string(tigers)));
  } else {
    s.ok("click Start");
    s.ok("click " + std::to_string(tigers));
  }
  states.push_back(
      game(s.runUntil([](const Value& v) { return Session::isScene(v, "GamePlayMain"); })));
  for (auto [from, to] : moves) {
    if (byKeys) {
      ringTo(s, from);
      EXPECT_EQ(s.ok("key Enter")["target"], Value("Goat(Clone)"));
      ringTo(s, to);
      s.ok("key Space");
    } else {
      s.ok(Session::tapLine(from));
      s.ok(Session::tapLine(to));
    }
    EXPECT_FALSE(s.state()["Playable"].asBool()) << "a move refused";
    states.push_back(game(s.runUntil(Session::goatsTurn)));
  }
  states.push_back(game(s.runUntil([](const Value& v) { return v["gameOverPanel"][0].asBool(); })));
  if (byKeys) {
    tabTo(s, "PlayAgain");
    EXPECT_EQ(s.ok("key Enter")["target"], Value("PlayAgain"));
  } else {
    s.ok("click PlayAgain");
  }
  // Back to the tiger choice.
  states.push_back(
      game(s.runUntil([](const Value& v) { return Session::isScene(v, "MenuScreen"); })));
  return states;
}

TEST(Keys, AWholeGameByKeysIsTheSameGameAsByTaps) {
  struct Case {
    int tigers;
    const Moves* moves;
  };
  for (const Case& c : {Case{1, &kGoatsWinWithOneTiger}, Case{1, &kTigersWinWithOneTiger}}) {
    SCOPED_TRACE(std::to_string(c.moves->size()) + " moves");
    const std::vector<Value> taps = playedGame(false, c.tigers, *c.moves);
    const std::vector<Value> keys = playedGame(true, c.tigers, *c.moves);
    ASSERT_EQ(keys.size(), taps.size());
    EXPECT_TRUE(taps[taps.size() - 2]["GameOver"].asBool()) << "the game did not end";
    for (size_t i = 0; i < taps.size(); ++i) EXPECT_EQ(keys[i], taps[i]) << "step " << i;
  }
}

TEST(Keys, TabGoesOverTheButtonsATapCouldReachInReadingOrder) {
  Session s;
  s.runUntil([](const Value& v) { return Session::isScene(v, "MenuScreen"); });
  EXPECT_TRUE(focus(s).isNull());
  auto round = [&s](const char* key, size_t n) {
    Value out = Value::array();
    for (size_t i = 0; i < n; ++i) out.push(s.ok(key)["focus"]);
    return out;
  };
  auto names = [](std::vector<std::string> list) {
    Value out = Value::array();
    for (const std::string& n : list) out.push(n);
    return out;
  };
  // The menu, round and back again; the first Shift+Tab from the start goes backwards from it.
  EXPECT_EQ(round("key Tab", 8), names({"Sound", "Start", "Rules", "Contribution", "Facebook",
                                        "Twitter", "Quit", "Sound"}));
  EXPECT_EQ(round("key Shift+Tab", 2), names({"Quit", "Twitter"}));

  // An open card takes the focus from what it covers.
  tabTo(s, "Rules");
  s.ok("key Enter");
  s.ok("run 1");
  EXPECT_TRUE(focus(s).isNull()) << "the ringed button went with its screen";
  EXPECT_EQ(round("key Tab", 2), names({"RulesHome", "RulesHome"}));
  s.ok("key Enter");
  s.ok("run 1");

  // The tiger choice: the levels in a row, then the counts, then the way back; the menu's sound
  // button went with the menu.
  tabTo(s, "Start");
  s.ok("key Enter");
  s.ok("run 1");
  EXPECT_EQ(round("key Tab", 11),
            names({"LevelBeginner", "LevelClassic", "LevelStrong", "LevelMaster", "1", "2", "3",
                   "4", "5", "TigerHome", "LevelBeginner"}));
  tabTo(s, "LevelStrong");
  EXPECT_EQ(s.ok("key Space")["target"], Value("LevelStrong"));
  EXPECT_EQ(s.state()["level"], Value("Strong"));
  EXPECT_EQ(s.ok("key 3")["target"], Value("3"));
  Value g = s.runUntil([](const Value& v) { return Session::isScene(v, "GamePlayMain"); });
  EXPECT_EQ(g["TigersAmount"], Value(3));
  EXPECT_TRUE(g["focus"].isNull()) << "a new screen starts with no ring";

  // The game screen: its buttons, never the points or pieces, which the arrows reach.
  EXPECT_EQ(round("key Tab", 6), names({"Back", "Restart", "Sound", "Undo", "Hint", "Back"}));
  EXPECT_EQ(s.ok("key Down")["focus"], pointList({{2, 2}})[0]) << "the first arrow shows the ring";
  EXPECT_EQ(s.ok("key Tab")["focus"], Value("Back")) << "Tab leaves the board for the buttons";
}

TEST(Keys, TheRingMovesOverThePointsAndChangesNothing) {
  Session s;
  Value before = game(s.startGame(1));
  s.ok("log");
  // Every arrow stops at the edge; the ring goes nowhere off the board.
  struct Step {
    const char* key;
    Point at;
  };
  const std::vector<Step> steps = {
      {"Up", {2, 2}},    {"Up", {1, 2}},   {"Up", {0, 2}},   {"Up", {0, 2}},    {"Left", {0, 1}},
      {"Left", {0, 0}},  {"Left", {0, 0}}, {"Down", {1, 0}}, {"Right", {1, 1}}, {"Down", {2, 1}},
      {"Down", {3, 1}},  {"Down", {4, 1}}, {"Down", {4, 1}}, {"Right", {4, 2}}, {"Right", {4, 3}},
      {"Right", {4, 4}}, {"Right", {4, 4}}};
  for (const Step& step : steps)
    EXPECT_EQ(s.ok(std::string("key ") + step.key)["focus"], pointValue(step.at)) << step.key;
  s.ok("run 1");
  EXPECT_EQ(game(s.state())["board"], before["board"]);
  EXPECT_EQ(game(s.state())["pieces"], before["pieces"]);
  EXPECT_EQ(s.ok("log")["log"], Value::array());

  // Enter on the tiger is the tap on it: refused, silently; on an empty point with no goat
  // chosen, the same.
  ringTo(s, {2, 2});
  Value here = game(s.state());
  s.ok("log");
  EXPECT_EQ(s.ok("key Enter")["target"], Value("Tiger(Clone)"));
  ringTo(s, {0, 0});
  EXPECT_EQ(s.ok("key Space")["target"], Value("1"));
  EXPECT_EQ(game(s.state()), here);
  EXPECT_EQ(s.ok("log")["log"], Value::array());
  // A goat chosen by key, then a point it cannot reach: refused, the goat stays chosen.
  ringTo(s, {1, 1});
  s.ok("key Enter");
  const Value chosen = s.state()["selected"];
  EXPECT_FALSE(chosen.isNull());
  ringTo(s, {4, 4});
  s.ok("key Enter");
  EXPECT_EQ(s.state()["selected"], chosen);
  EXPECT_TRUE(s.state()["Playable"].asBool());

  // The move made, the ring shows no more in the tigers' turn, and comes back where it was.
  ringTo(s, {0, 1});
  s.ok("key Enter");
  s.runUntil([](const Value& v) { return v["TurnFor"].asString() == "Tiger"; });
  EXPECT_TRUE(focus(s).isNull());
  EXPECT_TRUE(s.ok("key Left")["focus"].isNull()) << "no ring in the tigers' turn";
  EXPECT_TRUE(s.ok("key Enter")["target"].isNull());
  Value back = s.runUntil(Session::goatsTurn);
  EXPECT_EQ(back["focus"], pointValue({0, 1}));
}

TEST(Keys, KeysThatFindNothingToDoDoNothing) {
  Session s;
  s.runUntil([](const Value& v) { return Session::isScene(v, "MenuScreen"); });
  const Value menu = game(s.state());
  s.ok("log");
  s.ok("events");
  // No board, no ring, no tiger choice shown: the arrows, Enter and the digits find nothing.
  for (const char* key : {"Left", "Up", "Enter", "Space", "1", "5"})
    EXPECT_TRUE(s.ok(std::string("key ") + key)["target"].isNull()) << key;
  EXPECT_EQ(game(s.state()), menu);
  EXPECT_EQ(s.ok("log")["log"], Value::array());
  EXPECT_EQ(s.ok("events")["sounds"], Value::array());
  for (const char* bad : {"key", "key Escape", "key 6", "key Tab Tab", "key Shift"}) s.refused(bad);

  // On the game screen the digits never tap the points named 1 to 5.
  s.ok("click Start");
  s.ok("click 1");
  Value g = game(s.runUntil([](const Value& v) { return Session::isScene(v, "GamePlayMain"); }));
  for (const char* key : {"1", "2", "3", "4", "5"})
    EXPECT_TRUE(s.ok(std::string("key ") + key)["target"].isNull()) << key;
  EXPECT_EQ(game(s.state()), g);

  // A card over the board hides the ring, and Tab goes over its buttons only.
  s.ok("key Left");
  s.ok("confirm-leave on");
  s.ok("click Back");
  s.ok("run 1");
  EXPECT_TRUE(focus(s).isNull());
  EXPECT_TRUE(s.ok("key Enter")["target"].isNull());
  EXPECT_EQ(s.ok("key Tab")["focus"], Value("LeaveGame"));
  EXPECT_EQ(s.ok("key Tab")["focus"], Value("StayInGame"));
  EXPECT_EQ(s.ok("key Enter")["target"], Value("StayInGame"));
  s.ok("run 1");
  EXPECT_TRUE(focus(s).isNull()) << "Tab took the focus off the board";
  EXPECT_EQ(s.ok("key Up")["focus"], pointValue({2, 2})) << "an arrow brings it back";
}

}  // namespace
}  // namespace tg::testing
