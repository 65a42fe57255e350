// Taking moves back through the driver: every goat move of seeded games with one to five tigers
// (captures, traps and releases among them) is taken back to the very snapshot it left, a game is
// walked back to its opening, and Undo is refused whenever the goats may not move.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scenes/Layout.h"
#include "tests/driver/DriverSession.h"

namespace tg::testing {
namespace {

// The whole snapshot as one line of JSON, without the clock that runs on regardless.
std::string position(const json::Value& s) {
  json::Value out = json::Value::object();
  for (const auto& [key, value] : s.asObject())
    if (key != "time" && key != "frame") out.set(key, value);
  return json::write(out);
}

// Plays on until the goats may move (or the game is over), and then until the threat lights of
// every tiger are up.
json::Value settle(Session& s) {
  s.runUntil(Session::goatsTurn);
  s.ok("run 0.5");
  return s.state();
}

// The goat moves of a position in a fixed order: every goat's point row by row, then its line
// neighbours that are empty.
std::vector<std::pair<Point, Point>> goatMoves(const json::Value& s) {
  std::vector<std::pair<Point, Point>> out;
  auto empty = [&](int r, int c) {
    return counts(s, {r, c})[0].asNumber() == 0 && counts(s, {r, c})[1].asNumber() == 0;
  };
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      if (counts(s, {r, c})[0].asNumber() == 0) continue;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
          const int tr = r + dr, tc = c + dc;
          const bool diagonal = dr != 0 && dc != 0;
          if ((dr == 0 && dc == 0) || (diagonal && (r + c) % 2 != 0)) continue;
          if (tr >= 0 && tr < 5 && tc >= 0 && tc < 5 && empty(tr, tc))
            out.push_back({{r, c}, {tr, tc}});
        }
    }
  return out;
}

// The goats of a game: move n of the game with seed `seed` is number n * stride + seed of the list.
std::pair<Point, Point> chosenMove(const json::Value& s, int n, int seed, int stride) {
  const auto moves = goatMoves(s);
  EXPECT_FALSE(moves.empty());
  return moves[static_cast<size_t>(n * stride + seed) % moves.size()];
}

void play(Session& s, std::pair<Point, Point> move) {
  s.ok(Session::tapLine(move.first));
  s.ok(Session::tapLine(move.second));
}

int trapped(const json::Value& s) {
  return static_cast<int>(piecesTagged(s, "Trapped").size());
}
int goatsLeft(const json::Value& s) {
  return std::stoi(s["Informations"][0].asString());
}

json::Value startGame(Session& s, const std::string& level, int tigers) {
  s.ok("level " + level);
  s.startGame(tigers);
  return settle(s);
}

struct SeededGame {
  int tigers;
  int seed;
  const char* level;
  int stride;
};

// Found by playing these games: each takes goats, and the larger ones trap tigers and free them
// again within the moves that are taken back.
constexpr SeededGame kGames[] = {
    {1, 1, "Classic", 3}, {2, 1, "Classic", 3}, {3, 6, "Classic", 3}, {4, 7, "Classic", 3},
    {5, 2, "Classic", 5}, {5, 1, "Strong", 3},  {3, 7, "Strong", 3},  {4, 3, "Beginner", 5},
};

// Every goat move but the last is played, taken back and played again; the last ends the game,
// and then nothing can be taken back.
TEST(Undo, EveryMoveOfSeededGamesIsTakenBackToTheSnapshotItLeft) {
  int traps = 0, releases = 0;
  for (const SeededGame& g : kGames) {
    SCOPED_TRACE(std::to_string(g.tigers) + " " + g.level + " tigers, seed " +
                 std::to_string(g.seed));
    Session s(60, static_cast<uint32_t>(g.seed));
    json::Value before = startGame(s, g.level, g.tigers);
    int gameCaptures = 0;
    bool over = false;
    for (int n = 0; n < 60 && !over; ++n) {
      const auto move = chosenMove(before, n, g.seed, g.stride);
      play(s, move);
      const json::Value after = settle(s);
      if (after["GameOver"].asBool()) {
        over = true;
        EXPECT_FALSE(after["canUndo"].asBool());
        EXPECT_FALSE(s.ok("undo")["undone"].asBool());
        EXPECT_EQ(position(s.state()), position(after));
        break;
      }
      gameCaptures += goatsLeft(after) < goatsLeft(before);
      traps += trapped(after) > trapped(before);
      releases += trapped(after) < trapped(before);
      EXPECT_TRUE(after["canUndo"].asBool());
      ASSERT_TRUE(s.ok("undo")["undone"].asBool()) << "move " << n;
      s.ok("run 0.5");
      ASSERT_EQ(position(s.state()), position(before)) << "move " << n << " taken back";
      play(s, move);
      before = settle(s);
    }
    EXPECT_TRUE(over) << "the game ends";
    EXPECT_GT(gameCaptures, 0);
  }
  EXPECT_GT(traps, 0) << "a move that trapped a tiger was taken back";
  EXPECT_GT(releases, 0) << "a move that freed a tiger was taken back";
}

// Moves taken back one after another retrace the game to its opening, where nothing more can be;
// the record counts the game once, however often its moves were taken back.
TEST(Undo, AGameIsWalkedBackToItsOpeningAndCountedOnce) {
  for (const SeededGame& g : {SeededGame{3, 1, "Classic", 3}, SeededGame{5, 1, "Strong", 3}}) {
    SCOPED_TRACE(std::to_string(g.tigers) + " " + g.level + " tigers");
    Session s(60, static_cast<uint32_t>(g.seed));
    std::vector<json::Value> seen{startGame(s, g.level, g.tigers)};
    const json::Value filesAtStart = s.ok("files");
    EXPECT_FALSE(seen[0]["canUndo"].asBool());
    EXPECT_EQ(seen[0]["undoSteps"], json::Value(0));
    for (int n = 0; n < 10; ++n) {
      play(s, chosenMove(seen.back(), n, g.seed, g.stride));
      seen.push_back(settle(s));
      ASSERT_FALSE(seen.back()["GameOver"].asBool());
    }
    EXPECT_LT(goatsLeft(seen.back()), goatsLeft(seen[0])) << "goats were taken on the way";
    // A goat chosen but not moved is let go by the undo.
    s.ok(Session::tapLine(goatMoves(seen.back())[0].first));
    s.ok("frame");
    ASSERT_FALSE(s.state()["selected"].isNull());
    for (size_t back = seen.size() - 1; back > 0; --back) {
      ASSERT_TRUE(s.ok("undo")["undone"].asBool());
      s.ok("run 0.5");
      const json::Value now = s.state();
      ASSERT_EQ(position(now), position(seen[back - 1])) << "back to move " << back - 1;
      EXPECT_EQ(now["undoSteps"], json::Value(back - 1));
    }
    EXPECT_FALSE(s.state()["canUndo"].asBool());
    EXPECT_FALSE(s.ok("undo")["undone"].asBool());
    EXPECT_EQ(s.ok("files"), filesAtStart);

    json::Value end = s.state();
    for (int n = 0; n < 60 && !end["GameOver"].asBool(); ++n) {
      play(s, chosenMove(end, n, g.seed, g.stride));
      end = settle(s);
    }
    ASSERT_TRUE(end["GameOver"].asBool());
    EXPECT_EQ(end["stats"]["AttemptAmt"], seen[0]["stats"]["AttemptAmt"]);
  }
}

// Undo waits for the goats' turn: refused while a move runs its course, under the card that asks
// before leaving, before the first move and off the game screen, each time changing nothing.
TEST(Undo, IsRefusedSilentlyWhileTheGoatsMayNotMove) {
  Session s;
  EXPECT_FALSE(s.ok("undo")["undone"].asBool());
  EXPECT_TRUE(s.state()["canUndo"].isNull());
  json::Value opening = startGame(s, "Classic", 2);
  s.ok("events");
  EXPECT_FALSE(s.ok("undo")["undone"].asBool());
  s.ok("click Undo");
  EXPECT_EQ(position(s.state()), position(opening));

  play(s, chosenMove(opening, 0, 1, 3));
  for (double t : {0.0, 1.0, 2.5}) {  // the goat's course, then the tigers'
    s.ok("run " + std::to_string(t));
    const json::Value during = s.state();
    ASSERT_FALSE(Session::goatsTurn(during));
    EXPECT_FALSE(during["canUndo"].asBool());
    EXPECT_FALSE(s.ok("undo")["undone"].asBool());
    s.ok("click Undo");
    EXPECT_EQ(position(s.state()), position(during));
  }
  // The refusals made no sound.
  const json::Value events = s.ok("events");
  for (const json::Value& sound : events["sounds"].asArray())
    EXPECT_NE(sound.asString(), "ButtonClick");

  const json::Value mid = settle(s);
  s.ok("confirm-leave on");
  s.ok("click Back");
  ASSERT_TRUE(s.state()["leaveCard"].asBool());
  EXPECT_FALSE(s.state()["canUndo"].asBool());
  EXPECT_FALSE(s.ok("undo")["undone"].asBool());
  s.ok("click StayInGame");
  s.ok("frame");
  s.ok("click Sound");
  s.ok("run 0.5");
  EXPECT_FALSE(s.ok("undo")["undone"].asBool()) << "the sound panel lies over the button";
  s.ok("click SoundClose");
  s.ok("run 0.5");
  EXPECT_EQ(position(s.state()), position(mid));
  EXPECT_TRUE(s.ok("undo")["undone"].asBool());
  s.ok("run 0.5");
  EXPECT_EQ(position(s.state()), position(opening));
}

// The button stands clear of everything else on the game screen's foot and top.
TEST(Undo, TheButtonOverlapsNothingOnTheGameScreen) {
  Session s;
  startGame(s, "Classic", 1);
  const json::Value undo = s.ok("rect Undo");
  EXPECT_GE(undo["h"].asNumber(), 120) << "a finger's height";
  EXPECT_GT(undo["y"].asNumber(), layout::kRecordBoxBottom) << "below the record's box";
  EXPECT_LE(undo["y"].asNumber() + undo["h"].asNumber(), layout::kScreenH);
  for (const char* other :
       {"Hint", "Restart", "Back", "Sound", "points", "pointsCaption", "HighScoreSmall", "Attempts",
        "AttemptsCaption", "Wins", "WinsCaption", "WinPercentage", "Board"}) {
    const json::Value o = s.ok(std::string("rect ") + other);
    const bool apart = undo["x"].asNumber() + undo["w"].asNumber() <= o["x"].asNumber() ||
                       o["x"].asNumber() + o["w"].asNumber() <= undo["x"].asNumber() ||
                       undo["y"].asNumber() + undo["h"].asNumber() <= o["y"].asNumber() ||
                       o["y"].asNumber() + o["h"].asNumber() <= undo["y"].asNumber();
    EXPECT_TRUE(apart) << other << " " << json::write(o) << " and Undo " << json::write(undo);
  }
}

}  // namespace
}  // namespace tg::testing
