// Trapped tigers, the two ways a game ends, and the same game at very different frame rates.
// The goat moves were found by playing seeded games (seed 1) through the driver.
#include <gtest/gtest.h>

#include "tests/driver/DriverSession.h"
#include "tests/driver/ScriptedGames.h"

namespace tg::testing {
namespace {

using json::Value;

constexpr int kCornerTiger = 21;  // ids 0-19 are the goats of a two-tiger game
constexpr int kOtherTiger = 20;

const Value kRed = color(1, 0, 0, 1);
const Value kWhite = color(1, 1, 1, 1);

json::Value play(Session& game, int tigers, const Moves& moves) {
  Value s = game.startGame(tigers);
  for (auto [from, to] : moves) {
    EXPECT_FALSE(s["GameOver"].asBool()) << "the game ended early";
    s = game.goatMove(from, to);
  }
  return s;
}

const Value& piece(const Value& s, int id) {
  for (const Value& p : s["pieces"].asArray())
    if (p["id"].asNumber() == id) return p;
  throw std::out_of_range("no piece " + std::to_string(id));
}

TEST(Trapped, ATigerWithItsWholeRoomTakenTurnsRedAndIsFreedWhenAPointEmpties) {
  Session game;
  Value s = play(game, 2, kTrapInTheCornerWithTwoTigers);
  ASSERT_FALSE(s["GameOver"].asBool());
  EXPECT_TRUE(s["Playable"].asBool());
  const Value& corner = piece(s, kCornerTiger);
  EXPECT_EQ(corner["row"].asNumber(), 0);
  EXPECT_EQ(corner["col"].asNumber(), 0);
  EXPECT_EQ(corner["tag"].asString(), "Trapped");
  EXPECT_EQ(corner["tint"], kRed);
  EXPECT_EQ(piece(s, kOtherTiger)["tag"].asString(), "Tiger");
  EXPECT_EQ(piece(s, kOtherTiger)["tint"], kWhite);
  for (Point p : {Point{1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 0}, {2, 0}})
    EXPECT_NE(counts(s, p), Value::array().push(0).push(0)) << p.row << "," << p.col;
  // The threat check leaves the trapped tiger out: it could capture nothing anyway.
  EXPECT_EQ(s["shown"], Value::array());

  // The goat on (0,2) steps aside: the tiger is free again on the very next frame.
  game.ok("tap 0 2");
  game.ok("tap 0 3");
  s = game.state();
  EXPECT_EQ(piece(s, kCornerTiger)["tag"].asString(), "Trapped");
  game.ok("frame");
  s = game.state();
  EXPECT_EQ(piece(s, kCornerTiger)["tag"].asString(), "Tiger");
  EXPECT_EQ(piece(s, kCornerTiger)["tint"], kWhite);

  // Both tigers play on: the game comes back to the goats, still running.
  s = game.runUntil(Session::goatsTurn, 5);
  EXPECT_FALSE(s["GameOver"].asBool());
  EXPECT_EQ(piecesTagged(s, "Trapped").size(), 0u);
}

TEST(Trapped, ATapOnATrappedTigerSelectsNothing) {
  Session game;
  Value before = play(game, 2, kTrapInTheCornerWithTwoTigers);
  // The player plays the goats only: a trapped tiger is no piece of theirs to choose, and a tap on
  // it must not start a turn switch that would hand the goats' move to the tigers.
  EXPECT_EQ(game.ok("tap 0 0")["target"].asString(),
            piece(before, kCornerTiger)["name"].asString());
  Value s = game.state();
  EXPECT_TRUE(s["selected"].isNull());
  EXPECT_EQ(piece(s, kCornerTiger)["sprite"], piece(before, kCornerTiger)["sprite"]);
  EXPECT_EQ(s["TempGoatCells"], Value::array());

  EXPECT_EQ(game.ok("tap 0 3")["target"].asString(), "4");
  game.ok("run 2.1");
  s = game.state();
  EXPECT_TRUE(s["selected"].isNull());
  EXPECT_EQ(s["TurnFor"].asString(), "Goat");
  EXPECT_TRUE(s["Playable"].asBool());
  EXPECT_EQ(s["board"], before["board"]);
  EXPECT_EQ(s["Informations"], before["Informations"]);
}

TEST(EndOfGame, GoatsWinWhenTheLastTigerIsTrapped) {
  Session game;
  Value s = play(game, 1, kGoatsWinWithOneTiger);
  EXPECT_TRUE(s["GameOver"].asBool());
  EXPECT_FALSE(s["Playable"].asBool());
  EXPECT_EQ(s["gameOverPanel"][0], Value(true));
  EXPECT_EQ(s["gameOverPanel"][2], Value(true)) << "the goats' win is announced";
  EXPECT_EQ(s["gameOverPanel"][3], Value(false));
  const std::vector<Value> tigers = piecesTagged(s, "Trapped");
  ASSERT_EQ(tigers.size(), 1u);
  EXPECT_EQ(tigers[0]["tint"], kRed);
  EXPECT_EQ(s["Informations"][0].asString(), "13");
  EXPECT_EQ(s["Informations"][1].asString(), std::to_string(kGoatsWinWithOneTiger.size()));

  // Nothing moves any more, and every tap is refused.
  game.ok("tap 0 0");
  game.ok("run 3");
  Value after = game.state();
  EXPECT_TRUE(after["selected"].isNull());
  EXPECT_EQ(after["board"], s["board"]);
  EXPECT_EQ(piecesTagged(after, "Trapped")[0]["tint"], kRed);
  EXPECT_EQ(after["gameOverPanel"], s["gameOverPanel"]);
}

TEST(EndOfGame, TigersWinWhenTooFewGoatsAreLeft) {
  Session game;
  Value s = play(game, 1, kTigersWinWithOneTiger);
  EXPECT_TRUE(s["GameOver"].asBool());
  EXPECT_FALSE(s["Playable"].asBool());
  EXPECT_EQ(s["gameOverPanel"][0], Value(true));
  EXPECT_EQ(s["gameOverPanel"][2], Value(false));
  EXPECT_EQ(s["gameOverPanel"][3], Value(true)) << "the tigers' win is announced";
  EXPECT_EQ(s["Informations"][0].asString(), "4");
  EXPECT_EQ(piecesTagged(s, "Goat").size(), 4u);
  EXPECT_EQ(piecesTagged(s, "Tiger").size(), 1u);
  EXPECT_TRUE(game.ok("rect PlayAgain")["w"].asNumber() > 0) << "the panel's button shows";

  game.ok("tap 1 1");
  EXPECT_TRUE(game.state()["selected"].isNull());

  // Play again: the menu opens on the tiger choice, and the next game starts fresh.
  game.ok("click PlayAgain");
  s = game.runUntil([](const Value& v) { return Session::isScene(v, "MenuScreen"); });
  EXPECT_EQ(s["panels"]["TigerSelectionScreen"], Value(true));
  game.ok("click 1");
  s = game.runUntil([](const Value& v) { return Session::isScene(v, "GamePlayMain"); });
  EXPECT_FALSE(s["GameOver"].asBool());
  EXPECT_TRUE(s["Playable"].asBool());
  EXPECT_EQ(s["TurnFor"].asString(), "Goat");
  EXPECT_EQ(s["gameOverPanel"][0], Value(false));
  EXPECT_EQ(s["Informations"][0].asString(), "16");
  EXPECT_EQ(s["Informations"][1].asString(), "0");
  EXPECT_EQ(s["pieces"].size(), 17u);
}

// What must not depend on the frame rate: where everything stands and what the game says.
Value outcome(const Value& s) {
  Value pieces = Value::array();
  for (const Value& p : s["pieces"].asArray())
    pieces.push(Value::object()
                    .set("id", p["id"])
                    .set("tag", p["tag"])
                    .set("row", p["row"])
                    .set("col", p["col"])
                    .set("label", p["label"])
                    .set("tint", p["tint"]));
  return Value::object()
      .set("board", s["board"])
      .set("pieces", pieces)
      .set("Informations", s["Informations"])
      .set("GameOver", s["GameOver"])
      .set("gameOverPanel", s["gameOverPanel"]);
}

TEST(FrameRate, TheSameGameAtFourAndAt240FramesASecond) {
  std::vector<Value> course[2];
  const double rates[2] = {4, 240};
  for (int i = 0; i < 2; ++i) {
    Session game(rates[i]);
    game.startGame(1);
    for (auto [from, to] : kTigersWinWithOneTiger)
      course[i].push_back(outcome(game.goatMove(from, to)));
  }
  ASSERT_EQ(course[0].size(), course[1].size());
  for (size_t m = 0; m < course[0].size(); ++m)
    EXPECT_EQ(course[0][m], course[1][m]) << "after goat move " << m + 1;
  EXPECT_EQ(course[0].back()["GameOver"], Value(true));
}

}  // namespace
}  // namespace tg::testing
