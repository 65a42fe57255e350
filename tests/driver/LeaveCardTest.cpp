// The card that asks before an unfinished game is left, the Escape key, and a record too long for
// one line, played through the driver's commands.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "tests/driver/DriverSession.h"
#include "tests/driver/ScriptedGames.h"

namespace tg::testing {
namespace {

using json::Value;

const Value kClick = Value::array().push("ButtonClick");

// What a game is, apart from its clock: the card may stand in front of it, never change it.
Value gameOf(const Value& s) {
  return Value::object()
      .set("board", s["board"])
      .set("pieces", s["pieces"])
      .set("TurnFor", s["TurnFor"])
      .set("Playable", s["Playable"])
      .set("GameOver", s["GameOver"])
      .set("theats", s["theats"])
      .set("Informations", s["Informations"])
      .set("stats", s["stats"]);
}

Value reachMenu(Session& game) {
  return game.runUntil([](const Value& s) { return Session::isScene(s, "MenuScreen"); });
}

// A game with the card turned on, its first goat moved and the tigers' answer played out.
Session& askingGame(Session& game) {
  EXPECT_EQ(game.ok("confirm-leave on")["confirmLeave"], Value(true));
  game.startGame(1);
  game.goatMove({1, 1}, {0, 0});
  return game;
}

TEST(LeaveCard, TheDriverLeavesAtOnceUntilAskedToConfirmAndSaysWhichItDoes) {
  Session game;
  EXPECT_EQ(game.ok("confirm-leave")["confirmLeave"], Value(false));
  EXPECT_EQ(game.ok("confirm-leave on")["confirmLeave"], Value(true));
  EXPECT_EQ(game.ok("confirm-leave off")["confirmLeave"], Value(false));
  for (const char* bad : {"confirm-leave yes", "confirm-leave on off", "confirm-leave ON"})
    EXPECT_NE(game.refused(bad).find("usage: confirm-leave"), std::string::npos) << bad;
  EXPECT_EQ(game.ok("confirm-leave")["confirmLeave"], Value(false));
  // Off the game scene there is no card to report.
  EXPECT_TRUE(game.state()["leaveCard"].isNull());
  game.startGame(1);
  EXPECT_EQ(game.state()["leaveCard"], Value(false));
}

// Back, Restart and Escape each bring the card; Stay (its button or Escape again) closes it and
// nothing of the game has changed; Leave then goes where the way out went before.
TEST(LeaveCard, EveryWayOutOfAnUnfinishedGameAsksAndStayChangesNothing) {
  struct Case {
    const char* press;
    const char* stay;
    bool refresh;  // Restart opens the menu on the tiger choice
  };
  for (const Case& c : {Case{"click Back", "click StayInGame", false},
                        Case{"click Restart", "escape", true}, Case{"escape", "escape", false}}) {
    SCOPED_TRACE(c.press);
    Session game;
    askingGame(game);
    const Value before = game.state();
    const Value files = game.ok("files");
    game.ok("events");
    game.ok(c.press);
    Value s = game.state();
    EXPECT_EQ(s["leaveCard"], Value(true));
    EXPECT_EQ(game.ok("events")["sounds"], kClick);
    // Nothing is saved or counted while the card asks, and the board takes no tap.
    EXPECT_EQ(game.ok("files"), files);
    EXPECT_TRUE(game.ok("tap 1 1")["target"].isNull());
    game.ok("run 3");
    s = game.state();
    EXPECT_EQ(s["scene"].asString(), "GamePlayMain");
    EXPECT_FALSE(s["transition"].asBool());
    EXPECT_EQ(gameOf(s), gameOf(before));

    EXPECT_EQ(game.ok(c.stay)["target"].isNull(), false);
    s = game.state();
    EXPECT_EQ(s["leaveCard"], Value(false));
    EXPECT_EQ(gameOf(s), gameOf(before));
    EXPECT_EQ(game.ok("files"), files);
    // The game plays on from where it was.
    game.goatMove({1, 3}, {0, 4});

    game.ok(c.press);
    game.ok("events");
    game.ok("click LeaveGame");
    s = game.state();
    EXPECT_EQ(s["leaveCard"], Value(false));
    EXPECT_EQ(s["refresh"], Value(c.refresh));
    EXPECT_EQ(game.ok("events")["sounds"].asArray().size(), c.refresh ? 2u : 1u);
    // Counted as lost and saved on the way out, as the way out always did.
    EXPECT_EQ(s["stats"]["AttemptAmt"].asNumber(), 1);
    EXPECT_EQ(s["stats"]["winAmt"].asNumber(), 0);
    const std::string score = game.ok("files")["Score.txt"].asString();
    EXPECT_EQ(score.substr(score.find(','), 5), ",1,0,");
    s = reachMenu(game);
    EXPECT_EQ(s["panels"]["TigerSelectionScreen"], Value(c.refresh));
  }
}

// The tigers finish the move they were making while the card is up, just as they would have.
TEST(LeaveCard, TheTigersMoveWhileTheCardIsUpAsTheyWouldWithoutIt) {
  auto afterAGoatMove = [](Session& game, bool ask) {
    askingGame(game);
    game.ok("tap 1 3");
    game.ok("tap 0 4");
    if (ask) {
      game.ok("click Back");
      EXPECT_EQ(game.state()["leaveCard"], Value(true));
    }
    game.ok("run 6");
    if (ask) game.ok("click StayInGame");
    return game.state();
  };
  // One driver at a time: the game's statics are shared.
  const Value s = afterAGoatMove(*std::make_unique<Session>(), false);
  const Value t = afterAGoatMove(*std::make_unique<Session>(), true);
  EXPECT_EQ(gameOf(t), gameOf(s));
  EXPECT_EQ(t["TurnFor"].asString(), "Goat");
  EXPECT_EQ(t["Informations"][1].asString(), "2");
}

TEST(LeaveCard, AFinishedGameIsLeftAtOnceAndAGameThatEndsUnderTheCardClosesIt) {
  Session game;
  askingGame(game);
  // All of the winning moves but the last, then the last one and Back while the goat glides.
  for (size_t i = 1; i + 1 < kGoatsWinWithOneTiger.size(); ++i)
    game.goatMove(kGoatsWinWithOneTiger[i].first, kGoatsWinWithOneTiger[i].second);
  const auto [from, to] = kGoatsWinWithOneTiger.back();
  game.ok(Session::tapLine(from));
  game.ok(Session::tapLine(to));
  game.ok("click Back");
  EXPECT_EQ(game.state()["leaveCard"], Value(true));
  Value s = game.runUntil([](const Value& v) { return v["GameOver"].asBool(); });
  game.ok("frame");
  s = game.state();
  EXPECT_EQ(s["leaveCard"], Value(false));
  EXPECT_EQ(s["gameOverPanel"][1], Value(true));
  EXPECT_EQ(s["stats"]["winAmt"].asNumber(), 1);

  EXPECT_EQ(game.ok("escape")["target"].asString(), "Back");
  s = game.state();
  EXPECT_EQ(s["leaveCard"], Value(false));
  EXPECT_TRUE(s["transition"].asBool());
  s = reachMenu(game);
  EXPECT_EQ(s["stats"]["winAmt"].asNumber(), 1);
}

// Escape presses the innermost card's way back first, and nothing where there is none.
TEST(EscapeKey, ClosesTheInnermostCardFirst) {
  Session game;
  EXPECT_TRUE(game.ok("escape")["target"].isNull());  // the splash has no way back
  reachMenu(game);
  game.ok("click Start");
  EXPECT_EQ(game.ok("escape")["target"].asString(), "TigerHome");
  EXPECT_EQ(game.state()["panels"]["MenuScreen"], Value(true));
  game.ok("click Sound");
  EXPECT_EQ(game.ok("escape")["target"].asString(), "SoundClose");
  EXPECT_TRUE(game.ok("escape")["target"].isNull());  // the main menu is the way out's end
  EXPECT_NE(game.refused("escape now").find("usage: escape"), std::string::npos);

  game.ok("confirm-leave on");
  game.ok("click Start");
  game.ok("click 1");
  game.runUntil([](const Value& s) { return Session::isScene(s, "GamePlayMain"); });
  EXPECT_EQ(game.ok("escape")["target"].asString(), "Back");
  game.ok("click Sound");
  EXPECT_EQ(game.ok("escape")["target"].asString(), "SoundClose");
  EXPECT_EQ(game.ok("escape")["target"].asString(), "StayInGame");
  EXPECT_EQ(game.state()["leaveCard"], Value(false));
  EXPECT_EQ(game.state()["scene"].asString(), "GamePlayMain");
}

// The best score of ten digits, from the record on disk, stands between the buttons.
TEST(Highest, ATenDigitScoreFromTheRecordStaysClearOfTheButtons) {
  Session game;
  std::ofstream(game.dataDir() + "/Score.txt") << "2147483647,1,1,100,30,30\n";
  std::ofstream(game.dataDir() + "/MovesStore.txt") << "0,30\n";
  const Value s = game.startGame(1);
  EXPECT_EQ(s["texts"]["HighScoreSmall"].asString(), "HIGHEST : 2147483647");
  EXPECT_EQ(s["texts"]["points"].asString(), "2147483647");
  const Value text = game.ok("rect HighScoreSmall");
  for (const char* button : {"Back", "Restart", "Sound"}) {
    SCOPED_TRACE(button);
    const Value b = game.ok(std::string("rect ") + button);
    const bool apart = text["x"].asNumber() >= b["x"].asNumber() + b["w"].asNumber() ||
                       b["x"].asNumber() >= text["x"].asNumber() + text["w"].asNumber();
    EXPECT_TRUE(apart) << json::write(text) << " meets " << json::write(b);
  }
  // Within the buttons' band: a wrapped second line stays beside them, not under them.
  const Value back = game.ok("rect Back");
  EXPECT_GE(text["y"].asNumber(), back["y"].asNumber());
  EXPECT_LE(text["y"].asNumber() + text["h"].asNumber(),
            back["y"].asNumber() + back["h"].asNumber());
  const Value score = game.ok("rect points");
  const Value hint = game.ok("rect Hint");
  EXPECT_LE(score["x"].asNumber() + score["w"].asNumber(), hint["x"].asNumber());
}

}  // namespace
}  // namespace tg::testing
