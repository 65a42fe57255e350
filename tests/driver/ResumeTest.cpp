// A game kept in SavedGame.txt and played on in a later run: every position that a game kept
// comes back as the snapshot showed it, a file that holds no game is passed over with one log
// line, and the record counts the game once, whether it is played on or given up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/driver/DriverSession.h"
#include "tests/driver/ScriptedGames.h"

namespace tg::testing {
namespace {

using json::Value;
constexpr const char* kFile = "SavedGame.txt";

// A position the game kept, with the snapshot of the frame that wrote it.
struct Kept {
  std::string file;
  Value state;
};

Value timeless(Value s) {
  return s.set("time", 0).set("frame", 0);
}

std::optional<std::string> fileOf(Session& g) {
  const Value f = g.ok("files")[kFile];
  return f.isNull() ? std::nullopt : std::optional<std::string>(f.asString());
}

// One frame at a time, keeping every new text of the file with the snapshot of its frame, until
// the goats may move again or the game is over.
void untilGoatsTurn(Session& g, std::vector<Kept>& kept) {
  for (int i = 0; i < 600 && !Session::goatsTurn(g.state()); ++i) {
    g.ok("frame");
    std::optional<std::string> now = fileOf(g);
    if (now && (kept.empty() || kept.back().file != *now)) kept.push_back({*now, g.state()});
  }
}

void move(Session& g, Point from, Point to, std::vector<Kept>& kept) {
  ASSERT_EQ(g.ok(Session::tapLine(from))["target"], Value("Goat(Clone)"));
  g.ok(Session::tapLine(to));
  ASSERT_FALSE(g.state()["Playable"].asBool()) << "move refused";
  untilGoatsTurn(g, kept);
}

// The first goat (in the order of the pieces) that has an empty point to go to goes there.
bool firstGoatMove(Session& g, std::vector<Kept>& kept) {
  const Value s = g.state();
  for (const Value& piece : s["pieces"].asArray()) {
    if (piece["tag"].asString() != "Goat") continue;
    const Point from{piece["row"].asInt(), piece["col"].asInt()};
    if (g.ok(Session::tapLine(from))["target"].asString() != "Goat(Clone)") continue;
    const Value after = g.state();
    for (const Value& to : after["TempGoatCells"].asArray()) {
      const Point p{to[0].asInt(), to[1].asInt()};
      if (counts(after, p) != Value::array().push(0).push(0)) continue;
      move(g, from, p, kept);
      return true;
    }
  }
  return false;
}

// A new run on a folder that holds these files.
void lay(Session& g, const std::map<std::string, std::string>& files) {
  for (const auto& [name, text] : files) std::ofstream(g.dataDir() + "/" + name) << text;
}

std::map<std::string, std::string> filesOf(Session& g) {
  std::map<std::string, std::string> out;
  const Value files = g.ok("files");
  for (const auto& [name, text] : files.asObject())
    if (name != "ok" && text.isString()) out[name] = text.asString();
  return out;
}

struct Game {
  const char* name;
  int tigers;
  uint32_t seed;
  const char* level;
  Moves moves;     // scripted goat moves, or none for the first goat's moves
  int firstGoats;  // how many first-goat moves follow them
  bool takes, traps;
};

class ResumeGames : public ::testing::TestWithParam<Game> {};

// The snapshot after each `undo` until none is left, and the file kept after the first.
std::vector<Value> undoAll(Session& g, std::optional<std::string>* keptAfterFirst = nullptr) {
  std::vector<Value> out;
  while (g.ok("undo")["undone"].asBool()) {
    out.push_back(timeless(g.state()));
    if (keptAfterFirst && out.size() == 1) *keptAfterFirst = fileOf(g);
  }
  return out;
}

// Each game keeps its positions as it goes; the last one at the goats' turn and the last at the
// tigers' come back in a new run (which chose one tiger and Classic) as the snapshot of the frame
// that kept them: tiger count and level, board, pieces with their ids, labels, tags and tints and
// stacks, goats taken, moves, the side to move, and the moves that can be taken back. Taken back
// one by one after the goats' turn came back, they give the very snapshots that the game played
// through gives, to the opening; and a move taken back is kept at once.
TEST_P(ResumeGames, AKeptPositionComesBackAsItWas) {
  const Game& game = GetParam();
  std::vector<Kept> kept;
  std::vector<Value> undone;
  std::optional<std::string> keptAfterUndo;
  {
    Session g(60, game.seed);
    g.ok("resume on");
    g.ok(std::string("level ") + game.level);
    g.startGame(game.tigers);
    for (const auto& [from, to] : game.moves) move(g, from, to, kept);
    for (int i = 0; i < game.firstGoats; ++i) ASSERT_TRUE(firstGoatMove(g, kept));
    ASSERT_FALSE(g.state()["GameOver"].asBool());
    ASSERT_FALSE(kept.empty());
    ASSERT_EQ(timeless(g.state()), timeless(kept.back().state)) << "the last kept is the last";
    undone = undoAll(g, &keptAfterUndo);
    ASSERT_EQ(undone.size(), game.moves.size() + static_cast<size_t>(game.firstGoats));
    EXPECT_EQ(undone.back()["Informations"][1], Value("0")) << "back to the opening";
  }
  ASSERT_GE(kept.size(), 2u);
  std::vector<const Kept*> chosen;
  for (const char* turn : {"Goat", "Tiger"})
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
      if (it->state["TurnFor"].asString() == turn) {
        chosen.push_back(&*it);
        break;
      }
  ASSERT_EQ(chosen.size(), 2u);
  const Value& last = chosen[0]->state;
  EXPECT_EQ(piecesTagged(last, "Trapped").empty(), !game.traps);
  EXPECT_EQ(last["Informations"][0].asString() != std::to_string(12 + 4 * game.tigers), game.takes);

  for (const Kept* k : chosen) {
    SCOPED_TRACE(k->file);
    Session g;
    lay(g, {{kFile, k->file}});
    g.ok("resume on");
    const Value asked = g.startGame(1);
    EXPECT_EQ(asked["continueCard"], Value(true));
    EXPECT_EQ(asked["Playable"], Value(false));
    g.ok("click ContinueGame");
    EXPECT_EQ(timeless(g.state()), timeless(k->state));
    // And it plays on: the side to move moves, or the goats take every move back first, their
    // file kept after the first one as in the game played through, repetitions and all.
    if (k->state["TurnFor"].asString() == "Goat") {
      std::optional<std::string> keptNow;
      EXPECT_EQ(undoAll(g, &keptNow), undone);
      EXPECT_EQ(keptNow, keptAfterUndo);
      std::vector<Kept> more;
      EXPECT_TRUE(firstGoatMove(g, more));
      EXPECT_FALSE(more.empty()) << "the move after is kept too";
    } else {
      g.ok("run 0.2");
      EXPECT_FALSE(g.state()["Playable"].asBool()) << "the tigers move";
    }
  }

  // The position after a move taken back comes back as the undo left it.
  ASSERT_TRUE(keptAfterUndo.has_value());
  Session g;
  lay(g, {{kFile, *keptAfterUndo}});
  g.ok("resume on");
  g.startGame(1);
  g.ok("click ContinueGame");
  EXPECT_EQ(timeless(g.state()), undone.front());
}

const Moves kNone;

INSTANTIATE_TEST_SUITE_P(
    Games, ResumeGames,
    ::testing::Values(
        Game{"OneTigerTakes", 1, 1, "Classic",
             Moves(kTigersWinWithOneTiger.begin(), kTigersWinWithOneTiger.begin() + 9), 0, true,
             false},
        Game{"TwoTigersOneTrapped", 2, 1, "Classic", kTrapInTheCornerWithTwoTigers, 0, true, true},
        Game{"ThreeStrong", 3, 5, "Strong", kNone, 7, true, false},
        Game{"FourBeginner", 4, 7, "Beginner", kNone, 6, true, false},
        Game{"FiveMaster", 5, 3, "Master", kNone, 4, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A good file to spoil: two tigers, two goat moves, goats to move.
std::string goodFile() {
  static const std::string text = [] {
    std::vector<Kept> kept;
    Session g;
    g.ok("resume on");
    g.startGame(2);
    for (size_t i = 0; i < 2; ++i)
      move(g, kTrapInTheCornerWithTwoTigers[i].first, kTrapInTheCornerWithTwoTigers[i].second,
           kept);
    return kept.back().file;
  }();
  return text;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The lines of the file that say where the tigers stand.
std::vector<std::string> tigerLines(const std::string& text) {
  std::vector<std::string> out;
  for (size_t at = text.find("piece Tiger"); at != std::string::npos;
       at = text.find("piece Tiger", at + 1))
    out.push_back(text.substr(at, text.find('\n', at) - at));
  return out;
}

// The text without the `n`th line (from 0) that begins with the word `key`.
std::string lineGone(const std::string& text, const std::string& key, int n) {
  size_t at = text.find("\n" + key + " ");
  for (int i = 0; i < n && at != std::string::npos; ++i) at = text.find("\n" + key + " ", at + 1);
  EXPECT_NE(at, std::string::npos) << key;
  if (at == std::string::npos) return text;
  std::string out = text;
  return out.erase(at + 1, text.find('\n', at + 1) - at);
}

// The opening's second tiger stood on the first one's point (two tigers of an opening, pieces 20
// and 21, each written whole in the first position kept).
std::string twoTigersInTheOpening(const std::string& text) {
  const size_t first = text.find("\np 20 ") + 7;
  const std::string point = text.substr(first, text.find(' ', first) - first);
  const size_t second = text.find("\np 21 ") + 7;
  return std::string(text).replace(second, text.find(' ', second) - second, point);
}

// Whatever is wrong with the file, the game opens on a new board of the tigers chosen, says why
// once in its log, never asks, and keeps a good file at its next move.
TEST(Resume, AFileThatHoldsNoGameIsPassedOverWithOneLogLine) {
  const std::string good = goodFile();
  ASSERT_EQ(tigerLines(good).size(), 2u);
  const std::string firstTiger = tigerLines(good)[0];
  const std::string secondTiger = tigerLines(good)[1];
  const std::string stacked = firstTiger.substr(0, 16) + secondTiger.substr(16);
  const size_t goatsAt = good.find("\ngoats ") + 1;
  const std::string goats = good.substr(goatsAt, good.find('\n', goatsAt) - goatsAt);
  const std::string fewer = "goats " + std::to_string(std::stoi(goats.substr(6)) - 1);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"not a saved game", "Score 1,2,3\n"},
      {"cut in the middle", good.substr(0, good.size() / 2)},
      {"cut before its last line ends", good.substr(0, good.size() - 1)},
      {"a piece line missing", replaced(good, secondTiger + "\n", "")},
      {"a piece line too many", replaced(good, "end\n", secondTiger + "\nend\n")},
      {"the goats miscounted", replaced(good, goats, fewer)},
      {"two tigers on one point", replaced(good, secondTiger, stacked)},
      {"a tiger on a goat", replaced(good, firstTiger, "piece Tiger 1 1" + firstTiger.substr(15))},
      {"negative moves", replaced(good, "moves 2", "moves -2")},
      {"a negative row", replaced(good, firstTiger, "piece Tiger -1" + firstTiger.substr(13))},
      {"five tigers of two", replaced(good, "tigers 2", "tigers 5")},
      {"an unknown level", replaced(good, "level Classic", "level Godlike")},
      {"a later version", replaced(good, "saved game 2", "saved game 3")},
      {"no version", replaced(good, "saved game 2", "saved game")},
      {"the moves to take back missing", good.substr(0, good.find("steps ")) + "end\n"},
      {"a move to take back missing", replaced(good, "steps 2", "steps 3")},
      {"a move to take back cut short", lineGone(good, "counts", 1)},
      {"a move to take back of an unknown piece", replaced(good, "order 0-", "order 99 0-")},
      {"a move to take back with two tigers on one point", twoTigersInTheOpening(good)},
      {"a move to take back off the board", replaced(good, "\np 0 ", "\np 0 25")},
      {"the repetitions cut short", lineGone(good, "draw", 2)},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    Session g;
    lay(g, {{kFile, text}});
    g.ok("resume on");
    g.ok("log");
    const Value s = g.startGame(3);
    EXPECT_EQ(s["continueCard"], Value(false));
    EXPECT_EQ(s["TigersAmount"], Value(3));
    EXPECT_TRUE(s["Playable"].asBool());
    EXPECT_EQ(s["pieces"].size(), 27u) << "the opening of three tigers";
    int told = 0;
    const Value log = g.ok("log");
    for (const Value& line : log["log"].asArray())
      told += line.asString().find(kFile) != std::string::npos;
    EXPECT_EQ(told, 1);
    std::vector<Kept> kept;
    ASSERT_TRUE(firstGoatMove(g, kept));
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().file.rfind("tigers-goats saved game 2\ntigers 3\n", 0), 0u);
  }
}

// A file of the first version, which kept no moves to take back, still plays on from its
// position, with nothing to take back until the next move; that move keeps the file's version 2.
TEST(Resume, AFileOfTheFirstVersionPlaysOnWithNothingToTakeBack) {
  const std::string good = goodFile();
  Session kept;
  lay(kept, {{kFile, good}});
  kept.ok("resume on");
  kept.startGame(1);
  kept.ok("click ContinueGame");
  const Value now = timeless(kept.state());
  ASSERT_EQ(now["undoSteps"], Value(2));

  const std::string first = replaced(good, "saved game 2", "saved game 1");
  Session g;
  lay(g, {{kFile, first.substr(0, first.find("steps ")) + "end\n"}});
  g.ok("resume on");
  g.startGame(1);
  g.ok("click ContinueGame");
  Value expected = now;
  EXPECT_EQ(timeless(g.state()), expected.set("canUndo", false).set("undoSteps", 0));
  EXPECT_FALSE(g.ok("undo")["undone"].asBool());
  std::vector<Kept> more;
  ASSERT_TRUE(firstGoatMove(g, more));
  EXPECT_EQ(g.state()["undoSteps"], Value(1));
  EXPECT_EQ(fileOf(g)->rfind("tigers-goats saved game 2\n", 0), 0u);
}

// Without `resume on` the driver keeps nothing and asks nothing, as it always has.
TEST(Resume, TheDriverKeepsNoGameUnlessAsked) {
  const std::string good = goodFile();  // before this test's driver: one driver at a time
  Session g;
  EXPECT_EQ(g.ok("resume")["resume"], Value(false));
  g.refused("resume maybe");
  lay(g, {{kFile, good}});
  const Value s = g.startGame(1);
  EXPECT_EQ(s["continueCard"], Value(false));
  std::vector<Kept> kept;
  ASSERT_TRUE(firstGoatMove(g, kept));
  EXPECT_EQ(fileOf(g), good) << "left as it was";
}

// A game stopped after five moves and played on to its end in a new run leaves the very record
// that the same game played through leaves; the kept game is gone at its end.
TEST(Resume, AGamePlayedOnIsCountedOnce) {
  const Moves& all = kGoatsWinWithOneTiger;
  std::map<std::string, std::string> through;
  {
    Session g;
    g.startGame(1);
    for (const auto& [from, to] : all) g.goatMove(from, to);
    ASSERT_TRUE(g.state()["GameOver"].asBool());
    through = filesOf(g);
  }
  std::map<std::string, std::string> stopped;
  {
    Session g;
    g.ok("resume on");
    g.startGame(1);
    for (size_t i = 0; i < 5; ++i) g.goatMove(all[i].first, all[i].second);
    stopped = filesOf(g);
  }
  ASSERT_TRUE(stopped.count(kFile));
  EXPECT_FALSE(stopped.count("Score.txt")) << "nothing counted yet";
  Session g;
  lay(g, stopped);
  g.ok("resume on");
  g.startGame(1);
  g.ok("click ContinueGame");
  EXPECT_EQ(g.state()["stats"]["AttemptAmt"], Value(1));
  for (size_t i = 5; i < all.size(); ++i) g.goatMove(all[i].first, all[i].second);
  const Value end = g.state();
  ASSERT_TRUE(end["GameOver"].asBool());
  EXPECT_EQ(end["gameOverPanel"][2], Value(true)) << "the goats won";
  std::map<std::string, std::string> after = filesOf(g);
  EXPECT_FALSE(after.count(kFile));
  EXPECT_EQ(after["Score.txt"], through["Score.txt"]);
  EXPECT_EQ(after["MovesStore.txt"], through["MovesStore.txt"]);
}

// New game gives the kept game up as lost, as leaving it by Back does, and opens the board of the
// tigers chosen; Back leaves the kept game nothing to come back to.
TEST(Resume, AGameGivenUpCountsAsLeftAndIsNotOfferedAgain) {
  const Moves& all = kGoatsWinWithOneTiger;
  std::string leftRecord;
  std::map<std::string, std::string> stopped;
  {
    Session g;
    g.ok("resume on");
    g.startGame(1);
    for (size_t i = 0; i < 2; ++i) g.goatMove(all[i].first, all[i].second);
    stopped = filesOf(g);
    g.ok("click Back");
    g.runUntil([](const Value& s) { return Session::isScene(s, "MenuScreen"); });
    const std::map<std::string, std::string> left = filesOf(g);
    EXPECT_FALSE(left.count(kFile));
    leftRecord = left.at("Score.txt");
  }
  Session g;
  lay(g, stopped);
  g.ok("resume on");
  g.startGame(3);
  g.ok("click NewGame");
  const Value s = g.runUntil([](const Value& v) { return v["TigersAmount"] == Value(3); });
  g.frames(2);
  const Value fresh = g.state();
  EXPECT_EQ(fresh["continueCard"], Value(false));
  EXPECT_TRUE(fresh["Playable"].asBool());
  EXPECT_EQ(fresh["pieces"].size(), 27u);
  EXPECT_EQ(fresh["Informations"][1], Value("0"));
  EXPECT_EQ(fresh["stats"]["AttemptAmt"], Value(2)) << "the given-up game and this one";
  const std::map<std::string, std::string> after = filesOf(g);
  EXPECT_FALSE(after.count(kFile));
  EXPECT_EQ(after.at("Score.txt"), leftRecord);
  (void)s;
}

}  // namespace
}  // namespace tg::testing
