// The goats' hint through the driver: it marks a legal move, goes when the player acts, and
// leaves the game exactly as it would have been without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/driver/DriverSession.h"

namespace tg::testing {
namespace {

// What the game is, without the hint and the clock (the threat lights follow the clock, and a
// game that waited for hints is later).
json::Value gameOf(const json::Value& s) {
  json::Value out = json::Value::object();
  for (const char* field : {"board", "pieces", "TurnFor", "Playable", "GameOver", "Informations",
                            "stats", "gameOverPanel"})
    out.set(field, s[field]);
  return out;
}

TEST(GoatHint, MarksALegalMoveAndLeavesTheGameAsItWouldHaveBeen) {
  // One game asks for a hint before every move; the same game again without hints (the game's
  // statics allow one session at a time) must go exactly the same way.
  std::vector<json::Value> hinted;
  {
    Session game(60, 77);
    game.startGame(3);
    for (int move = 0; move < 12 && !game.state()["GameOver"].asBool(); ++move) {
      const json::Value before = game.state();
      game.ok("click Hint");
      const json::Value marked =
          game.runUntil([](const json::Value& s) { return !s["hint"].isNull(); }, 2, "0.05");
      EXPECT_EQ(gameOf(marked), gameOf(before)) << "move " << move;
      // The marked goat may go to the marked point.
      const json::Value from = marked["hint"][0], to = marked["hint"][1];
      game.ok(Session::tapLine(
          {static_cast<int>(from[0].asNumber()), static_cast<int>(from[1].asNumber())}));
      const json::Value picked = game.state();
      bool listed = false;
      for (const json::Value& cell : picked["TempGoatCells"].asArray())
        listed = listed || cell == to;
      EXPECT_TRUE(listed) << json::write(marked["hint"]);
      EXPECT_EQ(picked["board"][static_cast<size_t>(to[0].asNumber())]
                      [static_cast<size_t>(to[1].asNumber())],
                json::Value::array().push(0).push(0));
      game.ok("frame");
      EXPECT_TRUE(game.state()["hint"].isNull()) << "the marks stay after a selection";
      ASSERT_TRUE(game.firstGoatMove());
      hinted.push_back(gameOf(game.state()));
    }
  }
  Session game(60, 77);
  game.startGame(3);
  for (size_t move = 0; move < hinted.size(); ++move) {
    // The hinted game lost a frame to each hint: time is not part of the comparison.
    ASSERT_TRUE(game.firstGoatMove());
    EXPECT_EQ(gameOf(game.state()), hinted[move]) << "move " << move;
  }
  EXPECT_GE(hinted.size(), 5u);
}

TEST(GoatHint, IsRefusedWhileTheTigersMove) {
  Session game;
  game.startGame(2);
  game.ok("events");
  game.ok("tap 1 1");
  game.ok("tap 0 0");
  game.ok("click Hint");
  game.ok("run 1");
  EXPECT_TRUE(game.state()["hint"].isNull());
  const json::Value sounds = game.ok("events")["sounds"];
  for (const json::Value& s : sounds.asArray()) EXPECT_NE(s.asString(), "ButtonClick");
}

}  // namespace
}  // namespace tg::testing
