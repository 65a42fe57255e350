// The speed setting: the same seeded game at Normal and at Fast is the same game move by move
// (boards, texts, outcomes, the record), only in half the time; the choice is kept in its own
// file, read back at the next start, and a file that is not one of ours means Normal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Storage.h"
#include "tests/driver/DriverSession.h"
#include "tests/driver/ScriptedGames.h"

namespace tg::testing {
namespace {

using json::Value;

// What a player sees of the game once the goats may move again: everything in the snapshot but
// the clock and the speed, with the pieces' positions to the unit (a glide's last hundredths of a
// unit fall on other frames at another speed).
Value seen(const Value& s) {
  Value out = Value::object();
  for (const auto& [key, value] : s.asObject()) {
    if (key == "time" || key == "frame" || key == "speed") continue;
    if (key != "pieces") {
      out.set(key, value);
      continue;
    }
    Value pieces = Value::array();
    for (const Value& piece : value.asArray()) {
      Value p = Value::object();
      for (const auto& [field, v] : piece.asObject())
        p.set(field, field == "x" || field == "y" ? Value(std::lround(v.asNumber())) : v);
      pieces.push(p);
    }
    out.set(key, pieces);
  }
  return out;
}

struct Played {
  std::vector<Value> afterEachMove;  // what is seen once the goats may move again
  std::vector<double> moveSeconds;   // game time from the goats' move to their next turn
  Value files;
};

// A whole game at one speed: the scripted moves, or the first goat's move until the game ends.
Played play(const char* speed, double fps, uint32_t seed, int tigers, const Moves* moves,
            const char* level = "Classic") {
  Session g(fps, seed);
  EXPECT_EQ(g.ok(std::string("speed ") + speed)["speed"].asString(), speed);
  g.ok(std::string("level ") + level);
  g.startGame(tigers);
  Played out;
  for (size_t i = 0; i < (moves ? moves->size() : 80); ++i) {
    const double before = g.state()["time"].asNumber();
    if (moves) {
      g.goatMove((*moves)[i].first, (*moves)[i].second);
    } else if (!g.firstGoatMove()) {
      break;
    }
    const Value s = g.state();
    out.afterEachMove.push_back(seen(s));
    out.moveSeconds.push_back(s["time"].asNumber() - before);
    if (s["GameOver"].asBool()) break;
  }
  if (!moves) {
    EXPECT_TRUE(out.afterEachMove.back()["GameOver"].asBool()) << "the game did not end";
  }
  out.files = g.ok("files");
  return out;
}

void expectSameGame(const Played& normal, const Played& fast, double fps) {
  EXPECT_EQ(normal.afterEachMove.size(), fast.afterEachMove.size());
  for (size_t i = 0; i < std::min(normal.afterEachMove.size(), fast.afterEachMove.size()); ++i) {
    ASSERT_EQ(normal.afterEachMove[i], fast.afterEachMove[i]) << "after goat move " << i + 1;
    // A move the tigers answer takes two courses (the goats', then the tigers'); the last, which
    // ends the game, may take one. Either way Fast takes half the time, give or take a step of
    // the poll (0.05 s) and the few frames between the turn switch and the tigers' move.
    const double slack = 0.06 + 3 / fps;
    EXPECT_NEAR(fast.moveSeconds[i], normal.moveSeconds[i] / 2, slack) << "goat move " << i + 1;
  }
  EXPECT_EQ(normal.files, fast.files);
}

struct GameCase {
  const char* name;
  uint32_t seed;
  int tigers;
  const Moves* moves;  // null: the first goat's move each turn
  const char* level;
  double fps;
};

TEST(Speed, TheSameSeededGameAtBothSpeedsIsTheSameMoveByMoveInHalfTheTime) {
  const GameCase cases[] = {
      {"goats trap one tiger", 1, 1, &kGoatsWinWithOneTiger, "Classic", 60},
      {"the tiger takes twelve goats", 1, 1, &kTigersWinWithOneTiger, "Classic", 60},
      {"a corner trap of two tigers", 1, 2, &kTrapInTheCornerWithTwoTigers, "Classic", 60},
      {"three tigers choose at random", 7, 3, nullptr, "Classic", 60},
      {"five tigers at 4 frames a second", 3, 5, nullptr, "Classic", 4},
      {"the goats' win at 240 frames a second", 1, 1, &kGoatsWinWithOneTiger, "Classic", 240},
      {"Master's tigers search over the course", 5, 3, nullptr, "Master", 60},
  };
  for (const GameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Played normal = play("Normal", c.fps, c.seed, c.tigers, c.moves, c.level);
    const Played fast = play("Fast", c.fps, c.seed, c.tigers, c.moves, c.level);
    expectSameGame(normal, fast, c.fps);
  }
}

TEST(Speed, AMoveAtFastEndsOneSecondAfterItWasMadeAndNormalAfterTwo) {
  for (const char* speed : {"Normal", "Fast"}) {
    SCOPED_TRACE(speed);
    const double course = std::string(speed) == "Fast" ? 1 : 2;
    Session g(60, 1);
    g.ok(std::string("speed ") + speed);
    g.startGame(1);
    g.ok(Session::tapLine({1, 1}));
    g.ok(Session::tapLine({0, 0}));
    // The goat is all but home before the turn switch, at either speed.
    g.ok("run " + std::to_string(course * 0.9));
    Value s = g.state();
    EXPECT_EQ(s["TurnFor"].asString(), "Goat");
    const Value goat = piecesAt(s, {0, 0}).at(0);
    const Value point = g.ok("rect 1");
    EXPECT_NEAR(goat["x"].asNumber(), point["x"].asNumber() + point["w"].asNumber() / 2, 2);
    // The turn switches on the first frame at or after the course's end, never before.
    g.ok("run " + std::to_string(course * 0.1 - 1.5 / 60));
    EXPECT_EQ(g.state()["TurnFor"].asString(), "Goat");
    g.ok("run " + std::to_string(2.0 / 60));
    EXPECT_EQ(g.state()["TurnFor"].asString(), "Tiger");
  }
}

TEST(Speed, TheChoiceIsKeptInItsOwnFileAndReadBack) {
  TempDir dir{TempDir::forTest("speed")};
  {
    DriverOptions o;
    o.dataDir = dir.path();
    Driver d(o);
    EXPECT_NE(d.handle("state").find("\"speed\":\"Normal\""), std::string::npos);
    EXPECT_NE(d.handle("speed fAsT").find("\"speed\":\"Fast\""), std::string::npos);
  }
  EXPECT_EQ(storage::read(dir.path() + "/Speed.txt"), std::optional<std::string>("Fast\n"));
  {
    DriverOptions o;
    o.dataDir = dir.path();
    Driver d(o);
    EXPECT_NE(d.handle("speed").find("\"speed\":\"Fast\""), std::string::npos);
    // The three record files are as they were: the speed is in none of them.
    const std::string files = d.handle("files");
    EXPECT_EQ(files.find("Fast"), std::string::npos) << files;
  }
}

TEST(Speed, TheSoundPanelsButtonsChooseItInTheMenuAndInTheGame) {
  Session g;
  g.runUntil([](const Value& s) { return Session::isScene(s, "MenuScreen"); });
  g.refused("click SpeedFast");  // the panel is closed
  g.ok("click Sound");
  g.ok("click SpeedFast");
  EXPECT_EQ(g.state()["speed"].asString(), "Fast");
  EXPECT_EQ(storage::read(g.dataDir() + "/Speed.txt"), std::optional<std::string>("Fast\n"));
  g.ok("click SoundClose");
  g.ok("click Start");
  g.ok("click 1");
  g.runUntil([](const Value& s) { return Session::isScene(s, "GamePlayMain"); });
  g.ok("click Sound");
  g.ok("click SpeedNormal");
  EXPECT_EQ(g.state()["speed"].asString(), "Normal");
  EXPECT_EQ(storage::read(g.dataDir() + "/Speed.txt"), std::optional<std::string>("Normal\n"));
}

TEST(Speed, ARefusedWordChangesNothing) {
  Session g;
  g.ok("speed Fast");
  for (const char* line : {"speed Slow", "speed Fast Normal", "speed 2"})
    EXPECT_EQ(g.refused(line).empty(), false) << line;
  EXPECT_EQ(g.state()["speed"].asString(), "Fast");
}

TEST(Speed, AFileThatIsNotASpeedMeansNormalWithOneLogLine) {
  struct Case {
    const char* content;
    const char* speed;
    int logLines;
  };
  const Case cases[] = {
      {nullptr, "Normal", 0},        {"Fast\n", "Fast", 0},         {"Normal\n", "Normal", 0},
      {"fast", "Fast", 0},           {"Quick\n", "Normal", 1},      {"", "Normal", 1},
      {"Fast\nFast\n", "Normal", 1}, {"\xff\xfe\x00", "Normal", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "(no file)");
    TempDir dir{TempDir::forTest("speed-file")};
    if (c.content) std::ofstream(dir.path() + "/Speed.txt", std::ios::binary) << c.content;
    DriverOptions o;
    o.dataDir = dir.path();
    Driver d(o);
    EXPECT_NE(d.handle("state").find(std::string("\"speed\":\"") + c.speed + "\""),
              std::string::npos);
    const std::string log = d.handle("log");
    size_t lines = 0;
    for (size_t at = log.find("Speed.txt"); at != std::string::npos;
         at = log.find("Speed.txt", at + 1))
      ++lines;
    EXPECT_EQ(lines, static_cast<size_t>(c.logLines)) << log;
    if (c.logLines) {
      EXPECT_NE(log.find("Normal speed"), std::string::npos) << log;
    }
  }
}

}  // namespace
}  // namespace tg::testing
