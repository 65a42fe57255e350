// One whole session as a player plays it, from boot: the sound sliders in the menu, five games
// with every way out of a game, the shares and the adverts. After every step that saves, the three
// files must hold, to the byte, what the score rules give; the numbers below are worked out by hand
// in the comments.
//
// With one tiger the tigers' play draws nothing at random, so the scripted games play the same at
// any point of the session.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "shell/Settings.h"
#include "tests/driver/DriverSession.h"
#include "tests/driver/ScriptedGames.h"

namespace tg::testing {
namespace {

using json::Value;

// The player's record as the snapshot's `stats` lists it. Built through a constructor: GCC 12 at
// -O2 and above takes the braced aggregate temporaries for uninitialised (-Wmaybe-uninitialized).
struct Record {
  Record(int win, int tries, int percent, int high, int fewest, int average, int score,
         std::vector<int> won)
      : winAmt(win),
        attempts(tries),
        percentage(percent),
        highScore(high),
        minMoves(fewest),
        avgMoves(average),
        points(score),
        wonMoves(std::move(won)) {}
  int winAmt;
  int attempts;
  int percentage;
  int highScore;
  int minMoves;
  int avgMoves;
  int points;
  std::vector<int> wonMoves;
};

// What the game screen and the files must show after a step.
struct Expected {
  Record record;
  // points, HIGH SCORE, CURRENT SCORE, HIGHEST: the numbers after the captions.
  std::vector<std::string> texts;
  // Informations [2] to [6]: attempts, wins, win %, average, fewest.
  std::vector<std::string> informations;
  const char* score;  // Score.txt, or null while it is missing
  const char* moves;  // MovesStore.txt, likewise
};

Value strings(const std::vector<std::string>& list) {
  Value out = Value::array();
  for (const std::string& s : list) out.push(s);
  return out;
}

Value orNull(const char* text) {
  return text ? Value(text) : Value();
}

Value statsOf(const Record& r) {
  Value list = Value::array();
  for (int m : r.wonMoves) list.push(m);
  return Value::object()
      .set("winAmt", r.winAmt)
      .set("AttemptAmt", r.attempts)
      .set("WinPercentage", r.percentage)
      .set("HighScore", r.highScore)
      .set("minMoves", r.minMoves)
      .set("avgMoves", r.avgMoves)
      .set("Points", r.points)
      .set("AvgMovesCalc", std::move(list));
}

Value textsOf(const std::vector<std::string>& t) {
  return Value::object()
      .set("points", t.at(0))
      .set("HighScore", "HIGH SCORE : " + t.at(1))
      .set("CurrentScore", "CURRENT SCORE : " + t.at(2))
      .set("HighScoreSmall", "HIGHEST : " + t.at(3));
}

// The settings file once the sliders were moved in the menu: the music at 0.123456789 (the digits
// of that float that read back exactly) and the effects at 0.5. No later scene start changes it.
constexpr const char* kAudio = "0.12345679,0.5\n";

void expectFiles(Session& game, const char* score, const char* moves, const char* audio) {
  const Value files = game.ok("files");
  EXPECT_EQ(files["Score.txt"], orNull(score));
  EXPECT_EQ(files["MovesStore.txt"], orNull(moves));
  EXPECT_EQ(files["audio.txt"], orNull(audio));
}

void expect(Session& game, const Expected& e) {
  const Value s = game.state();
  EXPECT_EQ(s["stats"], statsOf(e.record));
  EXPECT_EQ(s["texts"], textsOf(e.texts));
  Value shown = Value::array();
  for (int i = 2; i <= 6; ++i) shown.push(s["Informations"][i]);
  EXPECT_EQ(shown, strings(e.informations));
  expectFiles(game, e.score, e.moves, kAudio);
}

// The log lines of the score and the adverts since the last `log`.
Value tellingLines(Session& game) {
  const Value log = game.ok("log")["log"];
  Value out = Value::array();
  for (const Value& l : log.asArray()) {
    const std::string& line = l.asString();
    if (line.starts_with("avg move counted") || line.starts_with("About to") ||
        line == "Add loaded")
      out.push(l);
  }
  return out;
}

Value reachScene(Session& game, const char* name) {
  return game.runUntil([name](const Value& s) { return Session::isScene(s, name); });
}

void playToTheEnd(Session& game, const Moves& moves) {
  for (auto [from, to] : moves) {
    ASSERT_FALSE(game.state()["GameOver"].asBool()) << "the game ended early";
    game.goatMove(from, to);
  }
  ASSERT_TRUE(game.state()["GameOver"].asBool());
}

Value volumes(float v, int n) {
  Value out = Value::array();
  for (int i = 0; i < n; ++i) out.push(v);
  return out;
}

Value audioOf(float music, float sfx, float musicSlider, float sfxSlider) {
  return Value::object()
      .set("music", volumes(music, 1))
      .set("sfx", volumes(sfx, 5))
      .set("sliders", Value::array().push(musicSlider).push(sfxSlider));
}

const Value kShown = strings({"show", "request"});
const Value kRequested = strings({"request"});

TEST(Session, AWholeSessionKeepsTheRecordAndTheVolumesToTheByte) {
  const bool adverts = settings::kAdvertsOn;
  const std::string share = "My%20points%20are%20";
  Session game(60, 1);

  // --- Boot: the splash writes nothing.
  expectFiles(game, nullptr, nullptr, nullptr);

  // --- The first menu, with no settings file: the sliders show 0.7 and 1, the players keep the
  // holder's own volumes (music 0.6, effects 1), and the file is written from the players.
  reachScene(game, "MenuScreen");
  EXPECT_EQ(game.state()["audio"], audioOf(0.6f, 1.0f, 0.7f, 1.0f));
  expectFiles(game, nullptr, nullptr, "0.6,1\n");

  // --- The sliders: every change rewrites the file at once.
  game.ok("click Sound");
  game.ok("slider MusicSlider 0.123456789");
  EXPECT_EQ(game.state()["audio"], audioOf(0.123456789f, 1.0f, 0.123456789f, 1.0f));
  expectFiles(game, nullptr, nullptr, "0.12345679,1\n");
  game.ok("slider SfxSlider 0");
  EXPECT_EQ(game.state()["audio"], audioOf(0.123456789f, 0.0f, 0.123456789f, 0.0f));
  expectFiles(game, nullptr, nullptr, "0.12345679,0\n");
  game.ok("slider SfxSlider 0.5");
  EXPECT_EQ(game.state()["audio"], audioOf(0.123456789f, 0.5f, 0.123456789f, 0.5f));
  expectFiles(game, nullptr, nullptr, kAudio);
  game.ok("click Sound");

  // --- Game 1: no files yet. The screen shows the empty record; the attempt is counted in memory.
  game.ok("click Start");
  game.ok("click 1");
  reachScene(game, "GamePlayMain");
  {
    SCOPED_TRACE("game 1 starts");
    // The volumes come back from the file exactly as they were set.
    EXPECT_EQ(game.state()["audio"], audioOf(0.123456789f, 0.5f, 0.123456789f, 0.5f));
    expect(game, {{0, 1, 0, 0, 1000, 1, 0, {}},
                  {"0", "0", "0", "0"},
                  {"0", "0", "0", "0", "0"},
                  nullptr,
                  nullptr});
    EXPECT_EQ(game.ok("events")["adverts"], kRequested);
  }
  game.ok("advert arrive");
  game.ok("log");
  playToTheEnd(game, kGoatsWinWithOneTiger);
  {
    SCOPED_TRACE("game 1 won in 11 goat moves");
    // wins 1, attempts 1, fewest 11, moves [11], average 11 / 1 = 11;
    // Points = trunc(1 / (1 * 11 * 11) * 1e6) = trunc(8264.46) = 8264; win % 1 * 100 / 1 = 100.
    // Stored: max(0, 8264). The high score was 0, so HIGH SCORE shows Points.
    expect(game, {{1, 1, 100, 8264, 11, 11, 8264, {11}},
                  {"8264", "8264", "8264", "8264"},
                  {"1", "1", "100", "11", "11"},
                  "8264,1,1,100,11,11\n",
                  "0,11\n"});
    EXPECT_EQ(tellingLines(game),
              adverts ? strings({"avg move counted 11", "About to show add", "About to load add",
                                 "Add loaded"})
                      : strings({"avg move counted 11", "About to load add", "Add loaded"}));
    EXPECT_EQ(game.ok("events")["adverts"], adverts ? kShown : kRequested);
  }
  {
    SCOPED_TRACE("the shares carry the score of the game");
    game.ok("click ShareTwitter");
    game.ok("click ShareFacebook");
    const Value e = game.ok("events");
    EXPECT_EQ(e["urls"], strings({std::string(settings::kTwitterShareDesktop) + share + "8264",
                                  std::string(settings::kFacebookShareDesktop) + share + "8264"}));
    EXPECT_EQ(e["sounds"], Value::array());
  }

  // --- Play again: the game had ended, so nothing changes but the file is written again.
  game.ok("click PlayAgain");
  {
    SCOPED_TRACE("play again after game 1");
    expect(game, {{1, 1, 100, 8264, 11, 11, 8264, {11}},
                  {"8264", "8264", "8264", "8264"},
                  {"1", "1", "100", "11", "11"},
                  "8264,1,1,100,11,11\n",
                  "0,11\n"});
  }
  EXPECT_EQ(reachScene(game, "MenuScreen")["panels"]["TigerSelectionScreen"], Value(true));

  // --- Game 2: loaded from the files; `points` shows the last game's score of this run.
  game.ok("click 1");
  reachScene(game, "GamePlayMain");
  {
    SCOPED_TRACE("game 2 starts");
    expect(game, {{1, 2, 100, 8264, 11, 11, 8264, {11}},
                  {"8264", "0", "0", "8264"},
                  {"1", "1", "100", "11", "11"},
                  "8264,1,1,100,11,11\n",
                  "0,11\n"});
    EXPECT_EQ(game.ok("events")["adverts"], kRequested);
  }
  game.ok("log");
  playToTheEnd(game, kTigersWinWithOneTiger);  // no advert has arrived
  {
    SCOPED_TRACE("game 2 lost");
    // wins 1, attempts 2: Points = trunc(1 / (2 * 11 * 11) * 1e6) = trunc(4132.23) = 4132;
    // win % 100 / 2 = 50; fewest and average stay 11. Stored: max(8264, 4132) = 8264.
    expect(game, {{1, 2, 50, 8264, 11, 11, 4132, {11}},
                  {"4132", "8264", "4132", "8264"},
                  {"2", "1", "50", "11", "11"},
                  "8264,2,1,50,11,11\n",
                  "0,11\n"});
    EXPECT_EQ(tellingLines(game), strings({"About to load add", "Add loaded"}));
    EXPECT_EQ(game.ok("events")["adverts"], kRequested);
  }

  // --- Back to the menu: saved again with the high score first.
  game.ok("click Back");
  {
    SCOPED_TRACE("back after game 2");
    expectFiles(game, "8264,2,1,50,11,11\n", "0,11\n", kAudio);
  }
  Value s = reachScene(game, "MenuScreen");
  EXPECT_EQ(s["panels"]["MenuScreen"], Value(true));
  EXPECT_EQ(s["panels"]["TigerSelectionScreen"], Value(false));

  // --- Game 3, won.
  game.ok("click Start");
  game.ok("click 1");
  reachScene(game, "GamePlayMain");
  {
    SCOPED_TRACE("game 3 starts");
    expect(game, {{1, 3, 50, 8264, 11, 11, 4132, {11}},
                  {"4132", "0", "0", "8264"},
                  {"2", "1", "50", "11", "11"},
                  "8264,2,1,50,11,11\n",
                  "0,11\n"});
    game.ok("events");
  }
  game.ok("advert arrive");
  game.ok("log");
  playToTheEnd(game, kGoatsWinWithOneTiger);
  {
    SCOPED_TRACE("game 3 won in 11 goat moves");
    // wins 2, attempts 3, moves [11, 11], average 22 / 2 = 11, fewest 11;
    // Points = trunc(2 / (3 * 11 * 11) * 1e6) = trunc(5509.64) = 5509; win % 200 / 3 = 66.
    // Stored: max(8264, 5509) = 8264; no new record, so both high score texts keep 8264.
    expect(game, {{2, 3, 66, 8264, 11, 11, 5509, {11, 11}},
                  {"5509", "8264", "5509", "8264"},
                  {"3", "2", "66", "11", "11"},
                  "8264,3,2,66,11,11\n",
                  "0,11,11\n"});
    EXPECT_EQ(tellingLines(game),
              adverts ? strings({"avg move counted 11", "About to show add", "About to load add",
                                 "Add loaded"})
                      : strings({"avg move counted 11", "About to load add", "Add loaded"}));
    EXPECT_EQ(game.ok("events")["adverts"], adverts ? kShown : kRequested);
  }

  // --- Play again, game 4: one goat move, then Restart from the game screen.
  game.ok("click PlayAgain");
  expectFiles(game, "8264,3,2,66,11,11\n", "0,11,11\n", kAudio);
  reachScene(game, "MenuScreen");
  game.ok("click 1");
  reachScene(game, "GamePlayMain");
  {
    SCOPED_TRACE("game 4 starts");
    expect(game, {{2, 4, 66, 8264, 11, 11, 5509, {11, 11}},
                  {"5509", "0", "0", "8264"},
                  {"3", "2", "66", "11", "11"},
                  "8264,3,2,66,11,11\n",
                  "0,11,11\n"});
  }
  game.goatMove(kGoatsWinWithOneTiger[0].first, kGoatsWinWithOneTiger[0].second);
  game.ok("events");
  game.ok("click Restart");
  {
    SCOPED_TRACE("restart in the middle of game 4");
    // The game did not end: the attempt counts as a loss in the percentage, 200 / 4 = 50; the
    // score of the last finished game stays 5509. Both saves write the same bytes.
    expect(game, {{2, 4, 50, 8264, 11, 11, 5509, {11, 11}},
                  {"5509", "0", "0", "8264"},
                  {"3", "2", "66", "11", "11"},
                  "8264,4,2,50,11,11\n",
                  "0,11,11\n"});
    const Value e = game.ok("events");
    EXPECT_EQ(e["sounds"], strings({"ButtonClick", "ButtonClick"}));
    EXPECT_EQ(e["adverts"], Value::array());
  }
  EXPECT_EQ(reachScene(game, "MenuScreen")["panels"]["TigerSelectionScreen"], Value(true));

  // --- Game 5, left at once.
  game.ok("click 1");
  reachScene(game, "GamePlayMain");
  {
    SCOPED_TRACE("game 5 starts");
    expect(game, {{2, 5, 50, 8264, 11, 11, 5509, {11, 11}},
                  {"5509", "0", "0", "8264"},
                  {"4", "2", "50", "11", "11"},
                  "8264,4,2,50,11,11\n",
                  "0,11,11\n"});
  }
  game.ok("click Back");
  {
    SCOPED_TRACE("back from game 5 right after it started");
    // attempts 5, wins 2: win % 200 / 5 = 40.
    expect(game, {{2, 5, 40, 8264, 11, 11, 5509, {11, 11}},
                  {"5509", "0", "0", "8264"},
                  {"4", "2", "50", "11", "11"},
                  "8264,5,2,40,11,11\n",
                  "0,11,11\n"});
  }
  s = reachScene(game, "MenuScreen");
  EXPECT_EQ(s["panels"]["MenuScreen"], Value(true));
  EXPECT_EQ(s["audio"], audioOf(0.123456789f, 0.5f, 0.123456789f, 0.5f));
  expectFiles(game, "8264,5,2,40,11,11\n", "0,11,11\n", kAudio);
}

}  // namespace
}  // namespace tg::testing
