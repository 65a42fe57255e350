// Selection, one move's two-second course, the tigers' reply with its capture, and the threat
// highlights that follow, played with one tiger (seed 1) as a player would.
#include <gtest/gtest.h>

#include "scenes/Layout.h"
#include "tests/driver/DriverSession.h"

namespace tg::testing {
namespace {

using json::Value;

// Ids of the one-tiger opening: goats 0-3 on (1,1), 4-7 on (3,1), 8-11 on (1,3), 12-15 on (3,3),
// the top of each stack last; the tiger is 16, on the centre.
constexpr int kTopOf11 = 3;
constexpr int kTopOf33 = 15;
constexpr int kTiger = 16;

// What a refused tap must leave as it was.
Value unchanged(const Value& s) {
  Value out = Value::object();
  for (const char* field : {"board", "pieces", "selected", "TempGoatCells", "Informations",
                            "Playable", "TurnFor", "theats", "shown"})
    out.set(field, s[field]);
  return out;
}

TEST(Selection, GoatsOnlyAndTheDestinationsOfTheGoatLastChosen) {
  Session game;
  Value opening = game.startGame(1);

  // The tigers are not the player's to move, and the refusal is silent.
  game.ok("log");
  EXPECT_EQ(game.ok("tap 2 2")["target"].asString(), "Tiger(Clone)");
  EXPECT_EQ(unchanged(game.state()), unchanged(opening));
  EXPECT_EQ(game.ok("log")["log"], Value::array());

  // A tap on a stack takes its top goat; its line neighbours are offered whether occupied or not.
  game.ok("tap 1 1");
  Value s = game.state();
  EXPECT_EQ(s["selected"].asNumber(), kTopOf11);
  EXPECT_EQ(s["pieces"][kTopOf11]["sprite"].asString(), "goat_selected");
  EXPECT_EQ(s["pieces"][kTopOf11 - 1]["sprite"].asString(), "goat");
  EXPECT_EQ(s["TempGoatCells"],
            pointList({{0, 0}, {2, 0}, {0, 2}, {2, 2}, {1, 0}, {0, 1}, {1, 2}, {2, 1}}));

  // A tiger tapped now changes nothing either, selection included.
  game.ok("tap 2 2");
  EXPECT_EQ(unchanged(game.state()), unchanged(s));

  // Another goat replaces the first, which looks normal again.
  game.ok("tap 3 3");
  s = game.state();
  EXPECT_EQ(s["selected"].asNumber(), kTopOf33);
  EXPECT_EQ(s["pieces"][kTopOf33]["sprite"].asString(), "goat_selected");
  EXPECT_EQ(s["pieces"][kTopOf11]["sprite"].asString(), "goat");
  EXPECT_EQ(s["TempGoatCells"],
            pointList({{2, 2}, {4, 2}, {2, 4}, {4, 4}, {3, 2}, {2, 3}, {3, 4}, {4, 3}}));

  // A point that is not among them is refused, and the goat stays chosen.
  EXPECT_EQ(game.ok("tap 0 0")["target"].asString(), "1");
  EXPECT_EQ(unchanged(game.state()), unchanged(s));

  EXPECT_EQ(game.ok("tap 4 4")["target"].asString(), "25");
  s = game.state();
  EXPECT_FALSE(s["Playable"].asBool());
  EXPECT_EQ(counts(s, {4, 4}), Value::array().push(1).push(0));
  EXPECT_EQ(counts(s, {3, 3}), Value::array().push(3).push(0));
}

// The first move of a one-tiger game: the top goat of (1,1) steps up to (0,1). The tiger's best
// reply is then the jump from the centre over (1,1) to the empty corner (0,0).
class FirstMove : public ::testing::Test {
 protected:
  void SetUp() override {
    opening_ = game_.startGame(1);
    game_.ok("tap 1 1");
    EXPECT_EQ(game_.ok("tap 0 1")["target"].asString(), "2");
  }
  // Frame by frame until the tiger has left the centre: a few frames after the turn switch.
  Value untilTheTigerMoves() {
    return game_.runUntil(
        [](const Value& s) { return s["pieces"].asArray().back()["row"].asNumber() != 2; }, 2.5,
        "0.0166");
  }
  Session game_;
  Value opening_;
};

TEST_F(FirstMove, TheMoveCountsAtOnceAndTheTurnPassesTwoSecondsLater) {
  Value s = game_.state();
  EXPECT_FALSE(s["Playable"].asBool());
  EXPECT_EQ(s["TurnFor"].asString(), "Goat");
  EXPECT_EQ(s["Informations"][1].asString(), "1");
  EXPECT_EQ(counts(s, {1, 1}), Value::array().push(3).push(0));
  EXPECT_EQ(counts(s, {0, 1}), Value::array().push(1).push(0));
  EXPECT_EQ(s["pieces"][kTopOf11]["row"].asNumber(), 0);
  EXPECT_EQ(s["pieces"][kTopOf11]["col"].asNumber(), 1);
  EXPECT_EQ(s["shown"], Value::array()) << "the highlights go off with the accepted move";
  EXPECT_EQ(s["theats"], opening_["theats"]) << "the list itself stays";
  EXPECT_EQ(s["TempGoatCells"], Value::array());

  // The glide starts on the next frame; the goat leaves its label behind, and the one below shows
  // its own number.
  game_.ok("frame");
  s = game_.state();
  const Value& goat = s["pieces"][kTopOf11];
  EXPECT_TRUE(goat["label"].isNull());
  EXPECT_EQ(s["pieces"][kTopOf11 - 1]["label"].asString(), "3");
  EXPECT_EQ(goat["x"].asNumber(), layout::pointPosition(0, 1).x);
  EXPECT_LT(goat["y"].asNumber(), layout::pointPosition(1, 1).y);
  EXPECT_GT(goat["y"].asNumber(), layout::pointPosition(0, 1).y);

  // Two seconds are 120 frames at 60 a second: the turn switch comes on the 120th, not before.
  game_.frames(118);
  s = game_.state();
  EXPECT_EQ(s["TurnFor"].asString(), "Goat");
  EXPECT_FALSE(s["Playable"].asBool());
  EXPECT_EQ(s["selected"].asNumber(), kTopOf11);
  EXPECT_NEAR(s["pieces"][kTopOf11]["y"].asNumber(), layout::pointPosition(0, 1).y, 0.5);
  game_.ok("frame");
  s = game_.state();
  EXPECT_EQ(s["TurnFor"].asString(), "Tiger");
  EXPECT_TRUE(s["selected"].isNull());
  EXPECT_EQ(s["pieces"][kTopOf11]["sprite"].asString(), "goat");

  // The tiger replies on its own and, two seconds later, the goats may move again.
  s = untilTheTigerMoves();
  EXPECT_EQ(s["selected"].asNumber(), kTiger);
  EXPECT_FALSE(s["Playable"].asBool());
  s = game_.runUntil(Session::goatsTurn, 2.1, "0.0166");
  EXPECT_EQ(s["TurnFor"].asString(), "Goat");
  EXPECT_TRUE(s["Playable"].asBool());
  EXPECT_TRUE(s["selected"].isNull());
  EXPECT_EQ(s["Informations"][1].asString(), "1") << "tiger moves are not counted";
}

TEST_F(FirstMove, EveryTapIsRefusedUntilTheGoatsMayMoveAgain) {
  // Tap a goat of another stack and an empty point every few frames, through the goat's two
  // seconds and the tigers' whole turn: nothing may come of it.
  Value s = game_.state();
  int checked = 0;
  while (!Session::goatsTurn(s)) {
    const Value before = s;
    game_.ok("tap 3 3");
    game_.ok("tap 4 4");
    s = game_.state();
    EXPECT_EQ(unchanged(s), unchanged(before)) << "at " << s["time"].asNumber();
    ++checked;
    game_.frames(7);
    s = game_.state();
  }
  EXPECT_GT(checked, 25);
  game_.ok("tap 3 3");
  EXPECT_EQ(game_.state()["selected"].asNumber(), kTopOf33);
}

TEST_F(FirstMove, TheJumpOverAStackTakesExactlyTheTopGoat) {
  Value s = untilTheTigerMoves();
  EXPECT_EQ(s["pieces"][kTiger]["row"].asNumber(), 0);
  EXPECT_EQ(s["pieces"][kTiger]["col"].asNumber(), 0);
  EXPECT_EQ(counts(s, {2, 2}), Value::array().push(0).push(0));
  EXPECT_EQ(counts(s, {0, 0}), Value::array().push(0).push(1));

  // The tiger passes over (1,1) early in its glide; the goat on top is marked, then removed a
  // second later.
  s = game_.runUntil([](const Value& v) { return counts(v, {1, 1})[0].asNumber() == 2; }, 1);
  EXPECT_EQ(s["pieces"][kTopOf11 - 1]["sprite"].asString(), "goat_killed");
  EXPECT_EQ(s["Informations"][0].asString(), "15");
  s = game_.runUntil([](const Value& v) { return v["pieces"].size() == 16; }, 1.1);
  std::vector<Value> left = piecesAt(s, {1, 1});
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0]["id"].asNumber(), 0);
  EXPECT_TRUE(left[0]["label"].isNull());
  EXPECT_EQ(left[1]["id"].asNumber(), 1);
  EXPECT_EQ(left[1]["label"].asString(), "2");
  EXPECT_EQ(left[1]["sprite"].asString(), "goat");
  for (const Value& goat : piecesTagged(s, "Goat"))
    EXPECT_NE(goat["sprite"].asString(), "goat_killed");

  // One jump, one goat: the end of the move finds 15.
  s = game_.runUntil(Session::goatsTurn, 2);
  EXPECT_EQ(s["Informations"][0].asString(), "15");
  EXPECT_EQ(piecesTagged(s, "Goat").size(), 15u);
  int killed = 0;
  const Value log = game_.ok("log");
  for (const Value& line : log["log"].asArray()) killed += line.asString() == "Goat Killed";
  EXPECT_EQ(killed, 1);
}

TEST_F(FirstMove, TheGoatsInDangerLightUpWhenTheirTurnComesBack) {
  Value s = untilTheTigerMoves();
  EXPECT_EQ(s["shown"], Value::array());
  s = game_.runUntil(Session::goatsTurn, 2.5);
  // From the corner the tiger can jump (1,1) to the centre and (0,1) to (0,2): its diagonal line
  // is tested before its row.
  EXPECT_EQ(s["theats"], pointList({{1, 1}, {0, 1}}));
  EXPECT_EQ(s["shown"], pointList({{0, 1}, {1, 1}}));

  // The next accepted move puts them out again.
  game_.ok("tap 3 3");
  game_.ok("tap 4 4");
  s = game_.state();
  EXPECT_EQ(s["shown"], Value::array());
  EXPECT_EQ(s["theats"], pointList({{1, 1}, {0, 1}}));
}

}  // namespace
}  // namespace tg::testing
