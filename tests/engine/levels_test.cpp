// The tigers' level as the player chooses it: its file, and whole games at every level through
// the driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ai/TigerLevels.h"
#include "tests/TempDir.h"
#include "tests/driver/DriverSession.h"

namespace tg {
namespace {

using engine::TigerLevel;

// Binary mode keeps the bytes as written, so the tests can compare the final newline too. A
// missing file reads as an empty string, which equals no expected content here.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(TigerLevelFile, ReadsItsOwnLinesAndAnythingElseAsClassicWithOneLogLine) {
  struct Case {
    const char* content;  // nullptr: no file
    TigerLevel level;
    bool logged;
  };
  // A missing file is a quiet Classic, while an empty one is logged. Case and the final newline do
  // not matter, but a trailing space or a second line makes the whole content unreadable:
  // "Strong\nMaster\n" is not taken as Strong.
  const Case cases[] = {
      {nullptr, TigerLevel::Classic, false},           {"Strong\n", TigerLevel::Strong, false},
      {"Master\n", TigerLevel::Master, false},         {"beginner\n", TigerLevel::Beginner, false},
      {"Strong", TigerLevel::Strong, false},           {"Grandmaster\n", TigerLevel::Classic, true},
      {"Strong\nMaster\n", TigerLevel::Classic, true}, {"", TigerLevel::Classic, true},
      {"Strong \n", TigerLevel::Classic, true},
  };
  for (const Case& c : cases) {
    tgtest::TempDir dir("levels");
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // Load opens the file.
    if (c.content) std::ofstream(dir.path() + "/TigerLevel.txt") << c.content;
    // Starting from Master shows that Load really sets Classic on bad or missing content rather
    // than leaving the old value.
    TigerLevels::Chosen = TigerLevel::Master;
    std::vector<std::string> log;
    TigerLevels::Load(dir.path(), [&log](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(TigerLevels::Chosen, c.level) << (c.content ? c.content : "(none)");
    EXPECT_EQ(log.size(), c.logged ? 1u : 0u) << (c.content ? c.content : "(none)");
  }
  tgtest::TempDir dir("levels");
  // A directory under the file's name exists but cannot be read as text; it must count as
  // unreadable content, with one log line, and not as a missing file.
  std::filesystem::create_directory(dir.path() + "/TigerLevel.txt");
  std::vector<std::string> log;
  TigerLevels::Load(dir.path(), [&log](const std::string& line) { log.push_back(line); });
  EXPECT_EQ(TigerLevels::Chosen, TigerLevel::Classic);
  EXPECT_EQ(log.size(), 1u);
  TigerLevels::ResetStatics();
}

TEST(TigerLevelFile, AChoiceIsWrittenWholeAndReadBack) {
  tgtest::TempDir dir("levels");
  for (TigerLevel level : engine::kTigerLevels) {
    ASSERT_TRUE(TigerLevels::Choose(level, dir.path()));
    EXPECT_EQ(readAll(dir.path() + "/TigerLevel.txt"),
              std::string(engine::levelName(level)) + "\n");
    // Overwritten first so that the level can only come back from the file.
    TigerLevels::Chosen = TigerLevel::Classic;
    TigerLevels::Load(dir.path(), [](const std::string&) {});
    EXPECT_EQ(TigerLevels::Chosen, level);
  }
  TigerLevels::ResetStatics();
}

using testing::Session;

TEST(TigerLevels, AreChosenOnTheTigerScreenAndPlayWholeGames) {
  for (const char* level : {"Beginner", "Strong", "Master"}) {
    for (int tigers : {1, 3, 5}) {
      Session game;
      game.runUntil([](const json::Value& s) { return Session::isScene(s, "MenuScreen"); });
      game.ok("click Start");
      game.ok(std::string("click Level") + level);
      // Checked before the number of tigers is clicked: the level must reach the file at its own
      // click, not when the game starts.
      EXPECT_EQ(readAll(game.dataDir() + "/TigerLevel.txt"), std::string(level) + "\n");
      game.ok("click " + std::to_string(tigers));
      json::Value s =
          game.runUntil([](const json::Value& st) { return Session::isScene(st, "GamePlayMain"); });
      EXPECT_EQ(s["level"].asString(), level);
      // Counts goat moves made; the loop ends at game over, at 120 moves or when no move could be
      // made.
      int moves = 0;
      while (!game.state()["GameOver"].asBool() && moves < 120 && game.firstGoatMove()) ++moves;
      s = game.state();
      // Beginner may still be playing at the cap, so it only has to have moved.
      if (std::string(level) != "Beginner") {
        // Goats that take the first move they find lose quickly to a searching level.
        EXPECT_TRUE(s["GameOver"].asBool()) << level << " " << tigers << " tigers";
        EXPECT_TRUE(s["gameOverPanel"][3].asBool()) << level << " " << tigers << " tigers win";
      }
      EXPECT_GT(moves, 0);
    }
  }
}

TEST(TigerLevels, TheDriverWordChoosesAndRefusesUnknownLevels) {
  Session game;
  EXPECT_EQ(game.ok("level")["level"].asString(), "Classic");
  EXPECT_EQ(game.ok("level master")["level"].asString(), "Master");
  EXPECT_EQ(game.state()["level"].asString(), "Master");
  EXPECT_NE(game.refused("level grandmaster").find("Beginner"), std::string::npos);
  game.refused("level strong master");
  // Still Master after both refusals: had "strong master" been read by its first word, the file
  // would say Strong.
  EXPECT_EQ(readAll(game.dataDir() + "/TigerLevel.txt"), "Master\n");
  TigerLevels::ResetStatics();
}

}  // namespace
}  // namespace tg
