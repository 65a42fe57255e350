// The game's manners outside play: its options, its one-line errors, and an installed copy that
// finds its art wherever it is put.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/TempDir.h"
#include "tests/window/GameWindow.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string output;
};

// Runs a shell command line and gives its exit status and its standard output and error.
Outcome run(const std::string& command) {
  Outcome r{-1, {}};
  if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  return r;
}

// The scratch folder of a test, with the game's sprite cache kept inside it.
class Scratch : public tgtest::TempDir {
 public:
  Scratch() : TempDir(forTest("install")) {}
  // The setting that sends the game's cache here, in front of a command line or after `env`.
  std::string cacheEnv() const { return "TG_CACHE_DIR='" + (*this / "cache").string() + "' "; }
};

const std::string kGame = TG_GAME_PATH;

TEST(GameOptions, HelpVersionAndUnknownOptions) {
  struct Case {
    std::string args;
    int status;
    std::string says;
  };
  for (const Case& c : {Case{"--help", 0, "--windowed WxH"}, Case{"--version", 0, "tigers-goats "},
                        Case{"--bogus", 2, "unknown option --bogus"},
                        Case{"--windowed 12", 2, "--windowed takes a size"},
                        Case{"--frames x", 2, "--frames takes a number"}}) {
    Outcome r = run(kGame + " " + c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
  }
}

TEST(GameErrors, EachMissingPieceIsNamedInOneLine) {
  Scratch scratch;
  const fs::path bin = scratch / "bin";
  fs::create_directories(bin);
  fs::copy_file(kGame, bin / "tigers-goats");
  const std::string lone = (bin / "tigers-goats").string();

  const std::string data = " --data-dir '" + (scratch / "data").string() + "'";
  Outcome noArt = run(scratch.cacheEnv() + lone + " --frames 1" + data);
  EXPECT_EQ(noArt.status, 1);
  EXPECT_NE(noArt.output.find("missing asset"), std::string::npos) << noArt.output;

  fs::create_directories(bin / "assets");
  fs::copy(fs::path(TG_BUILD_DIR) / "assets" / "sprites", bin / "assets" / "sprites",
           fs::copy_options::recursive);
  Outcome noFont = run(scratch.cacheEnv() + lone + " --frames 1" + data);
  EXPECT_EQ(noFont.status, 1);
  EXPECT_NE(noFont.output.find("missing font"), std::string::npos) << noFont.output;

  Outcome noDisplay = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                          scratch.cacheEnv() + kGame + " --frames 1" + data);
  EXPECT_EQ(noDisplay.status, 1);
  EXPECT_NE(noDisplay.output.find("cannot open a display"), std::string::npos) << noDisplay.output;
  for (const Outcome* r : {&noArt, &noFont, &noDisplay})
    EXPECT_EQ(std::count(r->output.begin(), r->output.end(), '\n'), 1) << r->output;
}

TEST(GameInstall, AnInstalledCopyFindsItsArtAndStarts) {
  Scratch scratch;
  const fs::path prefix = scratch / "prefix";
  Outcome install =
      run(std::string(TG_CMAKE) + " --install " + TG_BUILD_DIR + " --prefix " + prefix.string());
  ASSERT_EQ(install.status, 0) << install.output;
  for (const char* file : {"bin/tigers-goats", "share/tigers-goats/assets/sprites/board.svg",
                           "share/applications/tigers-goats.desktop",
                           "share/icons/hicolor/scalable/apps/tigers-goats.svg"})
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  EXPECT_FALSE(fs::is_empty(prefix / "share/tigers-goats/assets/fonts"));

  if (!tgtest::commandExists("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  tgtest::GameWindow screen;
  ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
  // A copy left where earlier versions kept the sprites' pixels, beside the record.
  const fs::path oldCache = scratch / "data" / "sprite-cache";
  fs::create_directories(oldCache);
  std::ofstream(oldCache / "board-540x960-0123456789abcdef.px") << "old pixels";
  Outcome play = run(scratch.cacheEnv() + (prefix / "bin/tigers-goats").string() +
                     " --windowed 540x960 --frames 3 --data-dir " + (scratch / "data").string());
  EXPECT_EQ(play.status, 0) << play.output;
  // The pixels are kept in the cache folder only.
  EXPECT_FALSE(fs::exists(oldCache));
  const fs::path cache = scratch / "cache" / "sprite-cache";
  ASSERT_TRUE(fs::is_directory(cache));
  EXPECT_FALSE(fs::is_empty(cache));
}

}  // namespace
