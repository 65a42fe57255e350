// The real tigers-goats-driver program: its options, its greeting and how it ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

json::Value parsed(const std::string& line) {
  std::optional<json::Value> v = json::parse(line);
  EXPECT_TRUE(v) << line;
  return v ? *v : json::Value();
}

TEST(Binary, GreetsThenAnswersEveryLineAndEndsWithItsInput) {
  TempDir dir;
  const std::string dataDir = dir.path() + "/new/nested";
  Outcome o = runDriver("--data-dir '" + dataDir + "' --seed 7 --fps 30 --platform android",
                        "frame\ndance\nstate\n");
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.lines.size(), 4u);
  EXPECT_EQ(
      parsed(o.lines[0]),
      json::Value::object().set("ready", true).set("scene", "Splash").set("dataDir", dataDir));
  EXPECT_TRUE(std::filesystem::is_directory(dataDir));
  EXPECT_NEAR(parsed(o.lines[1])["time"].asNumber(), 1.0 / 30, 1e-12);
  EXPECT_FALSE(parsed(o.lines[2])["ok"].asBool());
  EXPECT_EQ(parsed(o.lines[3])["frame"].asNumber(), 1);
}

// Without --data-dir each run has a fresh folder of its own, gone when the run ends (at the end of
// its input or at `quit`); a folder given is the caller's and stays.
TEST(Binary, WithoutADataDirectoryUsesAFreshOneAndRemovesIt) {
  Outcome first = runDriver("", "");
  Outcome second = runDriver("", "click Start\nquit\n");
  ASSERT_EQ(first.lines.size(), 1u);
  ASSERT_EQ(second.lines.size(), 3u);
  std::string a = parsed(first.lines[0])["dataDir"].asString();
  std::string b = parsed(second.lines[0])["dataDir"].asString();
  EXPECT_NE(a, b);
  for (const std::string& dir : {a, b}) {
    EXPECT_FALSE(dir.empty());
    EXPECT_FALSE(std::filesystem::exists(dir)) << dir;
  }

  TempDir given;
  Outcome kept = runDriver("--data-dir " + given.path(), "quit\n");
  EXPECT_EQ(kept.status, 0);
  EXPECT_TRUE(std::filesystem::is_directory(given.path()));
}

// A driver of our own on two pipes, for the ways it can be stopped midway.
struct Running {
  pid_t pid = -1;
  int input = -1;   // its standard input
  int output = -1;  // its standard output
  std::string dataDir;
};

Running startDriver() {
  Running r;
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return r;
  r.pid = fork();
  if (r.pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    execl(TG_DRIVER_PATH, TG_DRIVER_PATH, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  r.input = in[1];
  r.output = out[0];
  std::string greeting;
  for (char c; read(r.output, &c, 1) == 1 && c != '\n';) greeting += c;
  r.dataDir = parsed(greeting)["dataDir"].asString();
  return r;
}

// Stopped by a signal or by its reader going away, a driver still removes its own folder; a
// signal then ends it as that signal would.
TEST(Binary, AStoppedDriverStillRemovesItsOwnFolder) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    Running r = startDriver();
    ASSERT_GT(r.pid, 0);
    EXPECT_TRUE(std::filesystem::is_directory(r.dataDir)) << r.dataDir;
    kill(r.pid, sig);
    int status = 0;
    waitpid(r.pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig << ": " << status;
    EXPECT_FALSE(std::filesystem::exists(r.dataDir)) << sig;
    close(r.input);
    close(r.output);
  }

  Running r = startDriver();
  ASSERT_GT(r.pid, 0);
  close(r.output);
  const std::string line = "state\n";
  ASSERT_EQ(write(r.input, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  int status = 0;
  waitpid(r.pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_FALSE(std::filesystem::exists(r.dataDir));
  close(r.input);
}

TEST(Binary, QuitRepliesThenExits) {
  TempDir dir;
  Outcome o = runDriver("--data-dir '" + dir.path() + "'", "quit\nstate\n");
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.lines.size(), 2u);
  EXPECT_EQ(o.lines[1], R"({"ok":true})");
}

TEST(Binary, BadOptionsExitWithStatusTwo) {
  const char* cases[] = {"--bogus",           "--seed",   "--seed -1",  "--seed 1x",
                         "--seed 4294967296", "--fps 0",  "--fps many", "--platform windows",
                         "--data-dir",        "frame",    "--seed=",    "--platform=",
                         "--help=yes",        "-- frame", "-s 1",       "--fps=1 --bogus=2"};
  for (const char* args : cases) {
    Outcome o = runDriver(std::string(args), "state\n", true);
    EXPECT_EQ(o.status, 2) << args;
    // One line of complaint, and no greeting: nothing on standard output reads as JSON.
    ASSERT_EQ(o.lines.size(), 1u) << args;
    EXPECT_EQ(o.lines[0].rfind("tigers-goats-driver: ", 0), 0u) << args << ": " << o.lines[0];
    EXPECT_FALSE(json::parse(o.lines[0])) << args;
  }
}

// The options in each spelling: `--name value`, `--name=value`, and `--` to end them.
TEST(Binary, OptionsTakeTheirValuesInEitherSpelling) {
  TempDir dir;
  const std::string dataDir = dir.path() + "/d";
  for (const std::string& args :
       {"--data-dir=" + dataDir + " --seed=7 --fps=30 --platform=android --",
        "--data-dir " + dataDir + " --seed 4294967295 --fps 30 --"}) {
    Outcome o = runDriver(args, "frame\n");
    EXPECT_EQ(o.status, 0) << args;
    ASSERT_EQ(o.lines.size(), 2u) << args;
    EXPECT_EQ(parsed(o.lines[0])["dataDir"].asString(), dataDir) << args;
    EXPECT_NEAR(parsed(o.lines[1])["time"].asNumber(), 1.0 / 30, 1e-12) << args;
  }
}

TEST(Binary, AnswersHelpAndVersionWithoutStarting) {
  Outcome help = runDriver("--seed 3 --help", "state\n");
  EXPECT_EQ(help.status, 0);
  ASSERT_FALSE(help.lines.empty());
  EXPECT_EQ(help.lines[0], "Usage: tigers-goats-driver [OPTION]...");
  std::string all;
  for (const std::string& line : help.lines) all += line + "\n";
  for (const char* word :
       {"--data-dir DIR", "--seed N", "--fps N", "--platform P", "--version", "data folder"})
    EXPECT_NE(all.find(word), std::string::npos) << word;

  Outcome version = runDriver("--version", "state\n");
  EXPECT_EQ(version.status, 0);
  ASSERT_EQ(version.lines.size(), 1u);
  EXPECT_EQ(version.lines[0].rfind("tigers-goats-driver ", 0), 0u) << version.lines[0];
}

}  // namespace
}  // namespace tg::testing
