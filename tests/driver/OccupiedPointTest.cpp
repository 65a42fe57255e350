// A goat never lands on a piece: a click of an occupied point next to the selected goat is refused
// like any other refused input, whatever stands on the point.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/driver/DriverSession.h"
#include "tests/driver/ScriptedGames.h"

namespace tg::testing {
namespace {

using json::Value;

// What a refused click must leave as it was.
Value unchanged(const Value& s) {
  Value out = Value::object();
  for (const char* field :
       {"board", "pieces", "selected", "TempGoatCells", "Informations", "Playable", "TurnFor"})
    out.set(field, s[field]);
  return out;
}

void expectNoCountNegative(const Value& s) {
  for (const Value& row : s["board"].asArray())
    for (const Value& point : row.asArray()) {
      EXPECT_GE(point[0].asNumber(), 0) << json::write(s["board"]);
      EXPECT_GE(point[1].asNumber(), 0) << json::write(s["board"]);
    }
}

TEST(OccupiedPoint, AClickOfItNextToTheSelectedGoatChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(Session&)> reach;  // the position, goats to move
    Point goat;                           // the goat selected
    const char* point;                    // the occupied neighbour clicked
    const char* tag;                      // what stands there
  };
  const Case cases[] = {
      {"the tiger on 13", [](Session& g) { g.startGame(1); }, {1, 1}, "13", "Tiger"},
      {"a stack of three goats",
       [](Session& g) {
         g.startGame(1);
         g.goatMove({1, 1}, {0, 0});
       },
       {0, 0},
       "7",
       "Goat"},
      {"a trapped tiger",
       [](Session& g) {
         g.startGame(2);
         for (auto [from, to] : kTrapInTheCornerWithTwoTigers) g.goatMove(from, to);
       },
       {0, 1},
       "1",
       "Trapped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session game;
    c.reach(game);
    EXPECT_EQ(game.ok(Session::tapLine(c.goat))["target"].asString(), "Goat(Clone)");
    const Value before = game.state();
    ASSERT_FALSE(before["GameOver"].asBool());
    const int label = std::stoi(c.point) - 1;
    const Point occupied{label / 5, label % 5};
    ASSERT_FALSE(piecesAt(before, occupied).empty());
    EXPECT_EQ(piecesAt(before, occupied).back()["tag"].asString(), c.tag);
    game.ok("log");

    EXPECT_EQ(game.ok(std::string("click ") + c.point)["target"].asString(), c.point);
    Value s = game.state();
    EXPECT_EQ(unchanged(s), unchanged(before));
    EXPECT_EQ(game.ok("log")["log"], Value::array());

    // No move was started: nothing happens in the seconds after either.
    game.ok("run 3");
    s = game.state();
    EXPECT_EQ(unchanged(s), unchanged(before));
    expectNoCountNegative(s);
  }
}

}  // namespace
}  // namespace tg::testing
