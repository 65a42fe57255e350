// The player's two comforts on the game screen, through the driver: the marks of the selected
// goat's moves (`moveMarks`), and the turn indicator while a move runs its course
// (`moveUnderway`), played with one tiger (seed 1) as a player would.
#include <gtest/gtest.h>

#include <string>

#include "tests/driver/DriverSession.h"

namespace tg::testing {
namespace {

using json::Value;

// The centre of a shown object's screen rectangle, or null when it is not shown.
Value centreOf(Session& game, const std::string& name) {
  const Value r = game.send("rect " + name);
  if (!r["ok"].asBool()) return nullptr;
  return Value::array()
      .push(r["x"].asNumber() + r["w"].asNumber() / 2)
      .push(r["y"].asNumber() + r["h"].asNumber() / 2);
}

// Whether the marks drawn, MoveMark1 onward, stand on the points that `moveMarks` lists.
void expectDrawnAt(Session& game, const Value& marks) {
  for (size_t i = 0; i < 8; ++i) {
    const Value at = centreOf(game, "MoveMark" + std::to_string(i + 1));
    if (i >= marks.size()) {
      EXPECT_TRUE(at.isNull()) << "mark " << i + 1 << " shown";
      continue;
    }
    const int label = static_cast<int>(marks[i][0].asNumber() * 5 + marks[i][1].asNumber()) + 1;
    const Value point = centreOf(game, std::to_string(label));
    EXPECT_EQ(at, point) << "mark " << i + 1;
  }
}

TEST(MoveMarks, FollowTheSelectedGoatAndGoWithTheMove) {
  Session game;
  EXPECT_TRUE(game.state()["moveMarks"].isNull()) << "no game scene yet";
  Value s = game.startGame(1);
  EXPECT_EQ(s["moveMarks"], Value::array());

  // The stack on (1,1): its line neighbours but the tiger's point, in their own order.
  game.ok("tap 1 1");
  game.ok("frame");
  s = game.state();
  const Value around11 = pointList({{0, 0}, {2, 0}, {0, 2}, {1, 0}, {0, 1}, {1, 2}, {2, 1}});
  EXPECT_EQ(s["moveMarks"], around11);
  expectDrawnAt(game, s["moveMarks"]);

  // A tiger tapped changes nothing; another goat takes the marks with it.
  game.ok("tap 2 2");
  game.ok("frame");
  EXPECT_EQ(game.state()["moveMarks"], around11);
  game.ok("tap 3 3");
  game.ok("frame");
  s = game.state();
  EXPECT_EQ(s["moveMarks"], pointList({{4, 2}, {2, 4}, {4, 4}, {3, 2}, {2, 3}, {3, 4}, {4, 3}}));
  expectDrawnAt(game, s["moveMarks"]);

  // A tap on a mark is the point's own: the goat moves, and the marks are gone by the next frame.
  EXPECT_EQ(game.ok("tap 4 4")["target"].asString(), "25");
  game.ok("frame");
  s = game.state();
  EXPECT_FALSE(s["Playable"].asBool());
  EXPECT_EQ(s["moveMarks"], Value::array());
  expectDrawnAt(game, s["moveMarks"]);

  // None through the course and the tigers' turn, whose tiger is selected too.
  while (!Session::goatsTurn(s)) {
    EXPECT_EQ(s["moveMarks"], Value::array()) << "at " << s["time"].asNumber();
    game.ok("run 0.1");
    s = game.state();
  }
  // The goat chosen again: its empty destinations, whatever the tiger did.
  game.ok("tap 4 4");
  game.ok("frame");
  s = game.state();
  Value open = Value::array();
  for (const Value& p : s["TempGoatCells"].asArray())
    if (counts(s, {static_cast<int>(p[0].asNumber()), static_cast<int>(p[1].asNumber())}) ==
        Value::array().push(0).push(0))
      open.push(p);
  EXPECT_GT(open.size(), 0u);
  EXPECT_EQ(s["moveMarks"], open);
  expectDrawnAt(game, s["moveMarks"]);

  // Back in the menu, the field is null again.
  game.ok("click Back");
  s = game.runUntil([](const Value& v) { return Session::isScene(v, "MenuScreen"); });
  EXPECT_TRUE(s["moveMarks"].isNull());
}

TEST(MoveUnderway, FromTheMoveToTheTurnSwitchOverTheSideThatMoved) {
  for (double fps : {60.0, 4.0}) {
    SCOPED_TRACE(fps);
    Session game(fps);
    EXPECT_TRUE(game.state()["moveUnderway"].isNull()) << "no game scene yet";
    Value s = game.startGame(1);
    EXPECT_FALSE(s["moveUnderway"].asBool());
    EXPECT_TRUE(centreOf(game, "MoveUnderwayShade").isNull());
    const Value goats = centreOf(game, "GoatTurn"), tigers = centreOf(game, "TigerTurn");
    game.ok("tap 1 1");
    game.ok("tap 0 1");

    // Frame by frame: under way, over the goats' indicator, and every tap refused, until the turn
    // switch, in whose frame it is over.
    int frames = 0;
    for (game.ok("frame"), s = game.state(); s["TurnFor"].asString() == "Goat" && frames < 300;
         game.ok("frame"), s = game.state(), ++frames) {
      ASSERT_TRUE(s["moveUnderway"].asBool()) << "at " << s["time"].asNumber();
      EXPECT_FALSE(s["Playable"].asBool());
      EXPECT_EQ(centreOf(game, "MoveUnderwayShade"), goats);
      game.ok("tap 3 3");
      EXPECT_EQ(game.state()["selected"], s["selected"]);
    }
    EXPECT_EQ(frames, static_cast<int>(2 * fps) - 1);
    EXPECT_FALSE(s["moveUnderway"].asBool());

    // The tigers' reply shows the same over their indicator, and the goats' turn shows none.
    s = game.runUntil([](const Value& v) { return v["moveUnderway"].asBool(); }, 2, "0.25");
    EXPECT_EQ(centreOf(game, "MoveUnderwayShade"), tigers);
    EXPECT_FALSE(s["Playable"].asBool());
    s = game.runUntil(Session::goatsTurn, 3, "0.25");
    EXPECT_FALSE(s["moveUnderway"].asBool());
  }
}

}  // namespace
}  // namespace tg::testing
