// The driver's bounds (one command answers in about a second and keeps the clock exact), files it
// reads without waiting, and one copy of the game per data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/driver/Json.h"
#include "tests/driver/DriverProgram.h"
#include "tests/driver/DriverSession.h"

namespace tg::testing {
namespace {

using json::Value;

// A command out of range is refused as the other words are, and changes nothing; the edges of the
// ranges are taken.
TEST(Limits, CommandsOutOfRangeAreRefusedAndTheEdgesTaken) {
  Session game;
  struct Case {
    const char* line;
    const char* error;  // a part of the error text; nullptr for a command that is taken
  };
  const Case cases[] = {
      {"run 1e7 1", "too many frames"},
      {"run 100001 1", "too many frames"},
      {"run 1e300 1e-300", "too many frames"},
      {"run inf", ""},
      {"frame 1e15", "at most 1 second"},
      {"frame 1.000001", "at most 1 second"},
      {"run 2 1.5", "at most 1 second"},
      {"frame inf", ""},
      {"frame 1", nullptr},
      {"run 2 1", nullptr},
      {"run 100000 1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Value before = game.ok("state");
    if (c.error) {
      EXPECT_NE(game.refused(c.line).find(c.error), std::string::npos);
      const Value after = game.ok("state");
      EXPECT_EQ(after["time"], before["time"]);
      EXPECT_EQ(after["frame"], before["frame"]);
    } else {
      game.ok(c.line);
    }
  }
  // The clock still takes the smallest step after the longest command.
  const double t = game.ok("frame 0.001")["time"].asNumber();
  EXPECT_EQ(game.ok("frame 0.001")["time"].asNumber(), t + 0.001);
}

// A pipe in a file's place is not read (it would never answer) and a link to an endless device
// is not read either: both show as missing, at once.
TEST(Limits, FilesDoesNotWaitOnAPipeOrReadADevice) {
  Session game;
  ASSERT_EQ(::mkfifo((game.dataDir() + "/Score.txt").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", game.dataDir() + "/MovesStore.txt");
  std::ofstream(game.dataDir() + "/audio.txt") << "0.5,1\n";
  const Value f = game.ok("files");
  EXPECT_TRUE(f["Score.txt"].isNull());
  EXPECT_TRUE(f["MovesStore.txt"].isNull());
  EXPECT_EQ(f["audio.txt"], Value("0.5,1\n"));
}

// A record that cannot be read is told on screen: the notice's text object is shown and its line
// is in the snapshot.
TEST(Limits, ARecordThatCannotBeReadIsToldOnTheGameScreen) {
  Session game;
  std::filesystem::create_directory(game.dataDir() + "/MovesStore.txt");
  EXPECT_TRUE(game.state()["notice"].isNull());
  game.startGame(1);
  game.ok("frame");
  EXPECT_EQ(game.state()["notice"], Value("Your record cannot be read: kept, not saved"));
  game.ok("rect Notice");
  game.ok("run 9");
  EXPECT_TRUE(game.state()["notice"].isNull());
  game.refused("rect Notice");
}

// A save that fails (the folder is taken away under the game: a file in its place) is told on
// the next screen and in the log, and the next save after the folder is back keeps the record.
TEST(Limits, AFailedSaveIsToldOnScreenAndRetried) {
  Session game;
  game.startGame(1);
  const std::string dir = game.dataDir(), aside = game.dataDir() + "-aside";
  std::filesystem::rename(dir, aside);
  std::ofstream(dir) << "not a folder";
  game.ok("log");
  game.ok("click Back");
  game.runUntil([](const Value& s) { return Session::isScene(s, "MenuScreen"); });
  EXPECT_EQ(game.state()["notice"], Value("Your record was not saved; will try again"));
  game.ok("rect Notice");
  bool logged = false;
  const Value log = game.ok("log");  // held: a temporary would die before the loop reads it
  for (const Value& l : log["log"].asArray())
    logged = logged || l.asString().starts_with("Could not save");
  EXPECT_TRUE(logged);

  std::filesystem::remove(dir);
  std::filesystem::rename(aside, dir);
  EXPECT_TRUE(game.ok("files")["Score.txt"].isNull());
  game.ok("click Start");
  game.ok("click 1");
  game.runUntil([](const Value& s) { return Session::isScene(s, "GamePlayMain"); });
  game.ok("click Back");
  EXPECT_EQ(game.ok("files")["Score.txt"], Value("0,2,0,0,1,1000\n"));
}

struct Replies {
  std::vector<Value> replies;
  int status = -1;
};

// The driver program on the same folder, with this input.
Replies runDriverOn(const std::string& dataDir, const std::string& input) {
  const Outcome run = runDriver("--data-dir '" + dataDir + "'", input);
  Replies out;
  for (const std::string& line : run.lines)
    out.replies.push_back(json::parse(line).value_or(Value()));
  out.status = run.status;
  return out;
}

// While one driver plays on a folder, a second one on it says so (greeting, log, screen) and plays
// on without writing a file; once the first is gone, a new one saves again.
TEST(Limits, ASecondCopyOnTheSameFolderSavesNothing) {
  const std::string script =
      "run 3\nclick Sound\nslider MusicSlider 0.3\nframe\nfiles\nstate\nlog\nquit\n";
  std::string dataDir;
  {
    Session first;
    dataDir = first.dataDir();
    first.ok("run 3");
    const Value audio = first.ok("files")["audio.txt"];
    ASSERT_EQ(audio, Value("0.6,1\n"));

    const Replies second = runDriverOn(dataDir, script);
    ASSERT_EQ(second.status, 0);
    ASSERT_EQ(second.replies.size(), 9u);
    EXPECT_EQ(second.replies[0]["saving"], Value(false));
    EXPECT_EQ(second.replies[5]["audio.txt"], audio);
    EXPECT_EQ(second.replies[6]["notice"],
              Value("The game is open twice: this copy saves nothing"));
    bool said = false;
    for (const Value& l : second.replies[7]["log"].asArray())
      said = said || l.asString().find("Another copy of the game") != std::string::npos;
    EXPECT_TRUE(said) << json::write(second.replies[7]);
    EXPECT_EQ(first.ok("files")["audio.txt"], audio);
    // The first copy still saves.
    first.ok("click Sound");
    first.ok("slider MusicSlider 0.25");
    EXPECT_EQ(first.ok("files")["audio.txt"], Value("0.25,1\n"));
    // Keeps the folder for the run below.
    std::filesystem::copy(dataDir, dataDir + "-kept");
  }
  const std::string kept = dataDir + "-kept";
  const Replies later = runDriverOn(kept, script);
  ASSERT_EQ(later.replies.size(), 9u);
  EXPECT_TRUE(later.replies[0].find("saving") == nullptr);
  EXPECT_EQ(later.replies[5]["audio.txt"], Value("0.3,1\n"));
  EXPECT_TRUE(later.replies[6]["notice"].isNull());
  std::filesystem::remove_all(kept);
}

// What a killed save left (temporaries of this and of earlier versions) goes when a copy of the
// game takes the folder; what is not ours stays.
TEST(Limits, TheCopyThatTakesTheFolderClearsStaleTemporaries) {
  TempDir dir;
  for (const char* name : {".Score.txt.tmp", ".audio.txt.1f-0-0000deadbeef.tmp", "mine.tmp"})
    std::ofstream(dir.path() + "/" + name) << "x";
  const Replies o = runDriverOn(dir.path(), "quit\n");
  ASSERT_EQ(o.status, 0);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"mine.tmp"});
}

}  // namespace
}  // namespace tg::testing
