// The real tigers-goats-driver program: its options, its greeting and how it ends.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/driver/Json.h"
#include "tests/driver/DriverSession.h"

namespace tg::testing {
namespace {

struct Outcome {
  std::vector<std::string> lines;  // standard output (with standard error when asked)
  int status = -1;                 // exit status
};

// Runs the driver with these arguments and this text on its standard input.
Outcome runDriver(const std::string& args, const std::string& input, bool withStderr = false) {
  TempDir scratch;
  const std::string inputFile = scratch.path() + "/input.txt";
  std::ofstream(inputFile) << input;
  std::string command = std::string("'") + TG_DRIVER_PATH + "' " + args + " < '" + inputFile + "'" +
                        (withStderr ? " 2>&1" : " 2>/dev/null");
  Outcome out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::string line;
  for (int c; (c = fgetc(pipe)) != EOF;) {
    if (c == '\n') {
      out.lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  if (!line.empty()) out.lines.push_back(line);
  int raw = pclose(pipe);
  out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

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

TEST(Binary, WithoutADataDirectoryUsesAFreshEmptyOne) {
  Outcome first = runDriver("", "");
  Outcome second = runDriver("", "");
  ASSERT_EQ(first.lines.size(), 1u);
  ASSERT_EQ(second.lines.size(), 1u);
  std::string a = parsed(first.lines[0])["dataDir"].asString();
  std::string b = parsed(second.lines[0])["dataDir"].asString();
  EXPECT_NE(a, b);
  for (const std::string& dir : {a, b}) {
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
  }
}

TEST(Binary, QuitRepliesThenExits) {
  TempDir dir;
  Outcome o = runDriver("--data-dir '" + dir.path() + "'", "quit\nstate\n");
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.lines.size(), 2u);
  EXPECT_EQ(o.lines[1], R"({"ok":true})");
}

TEST(Binary, BadOptionsExitWithStatusTwo) {
  const char* cases[] = {"--bogus",           "--seed",  "--seed -1",  "--seed 1x",
                         "--seed 4294967296", "--fps 0", "--fps many", "--platform windows",
                         "--data-dir",        "frame"};
  for (const char* args : cases) {
    Outcome o = runDriver(std::string(args), "state\n", true);
    EXPECT_EQ(o.status, 2) << args;
    // A message, and no greeting: nothing on standard output reads as JSON.
    ASSERT_FALSE(o.lines.empty()) << args;
    for (const std::string& line : o.lines) EXPECT_FALSE(json::parse(line)) << args;
  }
}

}  // namespace
}  // namespace tg::testing
