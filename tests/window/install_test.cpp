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
#include <vector>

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

// Every line the game writes before it gives up.
size_t lines(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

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

// The help tells where the game keeps its things and what in its environment it reads.
TEST(GameOptions, HelpNamesTheFoldersAndTheEnvironment) {
  Outcome r = run(kGame + " --help");
  ASSERT_EQ(r.status, 0);
  for (const char* word :
       {"data folder", "$XDG_DATA_HOME/TigersGoats/tigers-goats", "cache folder",
        "$XDG_CACHE_HOME/tigers-goats", "XDG_DATA_HOME", "XDG_CACHE_HOME", "DISPLAY",
        "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "TG_CACHE_DIR", "TG_FRAME_LOG"})
    EXPECT_NE(r.output.find(word), std::string::npos) << word;
}

// Whatever the spelling, an option's value is checked in full; anything else is refused in one
// line with status 2. A line that ends in --help shows that all before it was taken.
TEST(GameOptions, CommandLinesTakenAndRefused) {
  Scratch scratch;
  const std::string data = (scratch / "data").string();
  for (const std::string& args : std::vector<std::string>{
           "--windowed=540x960 --help", "--windowed 100x16384 --seed 4294967295 --help",
           "--seed=0 --time-scale=0.1 --time-scale 20 --frames 0 --help",
           "--data-dir=" + data + " --fullscreen --verbose --help", "--win 540x960 --help"}) {
    Outcome r = run(kGame + " " + args);
    EXPECT_EQ(r.status, 0) << args << ": " << r.output;
    EXPECT_NE(r.output.find("Usage: tigers-goats"), std::string::npos) << args;
  }
  // `--` ends the options; the game then runs (drawing nowhere, as asked) and quits.
  Outcome played = run("SDL_VIDEODRIVER=offscreen " + kGame + " --frames=1 --data-dir=" + data +
                       " --windowed 540x960 --");
  EXPECT_EQ(played.status, 0) << played.output;

  struct Refused {
    std::string args;
    std::string says;
  };
  for (const Refused& c : {
           Refused{"--windowed 540x960x", "--windowed takes a size"},
           Refused{"--windowed 540x", "--windowed takes a size"},
           Refused{"--windowed 99x960", "--windowed takes a size"},
           Refused{"--windowed", "--windowed takes a size"},
           Refused{"--time-scale 2abc", "--time-scale takes a factor"},
           Refused{"--time-scale 21", "--time-scale takes a factor"},
           Refused{"--time-scale=nan", "--time-scale takes a factor"},
           Refused{"--seed 4294967296", "--seed takes a number from 0 to 4294967295"},
           Refused{"--seed -1", "--seed takes a number"},
           Refused{"--seed=", "--seed takes a number"},
           Refused{"--seed 1e3", "--seed takes a number"},
           Refused{"--frames x", "--frames takes a number"},
           Refused{"--data-dir=", "--data-dir takes a folder"},
           Refused{"--fullscreen=yes", "--fullscreen takes no value"},
           Refused{"--bogus=1", "unknown option --bogus"},
           Refused{"-x", "unknown option -x"},
           Refused{"--f", "ambiguous option --f"},
           Refused{"-- --frames 1", "unexpected argument --frames"},
           Refused{"540x960", "unexpected argument 540x960"},
       }) {
    Outcome r = run(kGame + " " + c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.output.find("tigers-goats: " + c.says), std::string::npos)
        << c.args << ": " << r.output;
    EXPECT_EQ(lines(r.output), 1u) << c.args << ": " << r.output;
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
    EXPECT_EQ(lines(r->output), 1u) << r->output;
}

// Installed where this build was told to put things (a packager may move the game's data to
// share/games), the game finds its art from its own binary, and every file the desktop reads is
// there: desktop entry, icon, AppStream metainfo that validates, a manual page with every option.
TEST(GameInstall, AnInstalledCopyFindsItsArtAndStarts) {
  Scratch scratch;
  const fs::path prefix = scratch / "prefix";
  Outcome install =
      run(std::string(TG_CMAKE) + " --install " + TG_BUILD_DIR + " --prefix " + prefix.string());
  ASSERT_EQ(install.status, 0) << install.output;
  const fs::path bin = prefix / TG_INSTALL_BINDIR, shared = prefix / TG_INSTALL_DATAROOTDIR;
  const fs::path assets = prefix / TG_INSTALL_DATADIR / "tigers-goats/assets";
  const fs::path metainfo = shared / "metainfo/org.example.tigersgoats.metainfo.xml";
  const fs::path manPage = prefix / TG_INSTALL_MANDIR / "man6/tigers-goats.6";
  for (const fs::path& file :
       {bin / "tigers-goats", assets / "sprites/board.svg", assets / "sounds/Music.wav",
        assets / "fonts/LICENSE-DejaVu", shared / "applications/tigers-goats.desktop",
        shared / "icons/hicolor/scalable/apps/tigers-goats.svg", metainfo, manPage,
        shared / "doc/tigers-goats/LICENSE"})
    EXPECT_TRUE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::exists(fs::path(TG_BUILD_DIR) / "assets/fonts/LICENSE-DejaVu"));
  EXPECT_EQ(
      std::count_if(fs::directory_iterator(assets / "fonts"), fs::directory_iterator(),
                    [](const fs::directory_entry& e) { return e.path().extension() == ".ttf"; }),
      1);

  // Every option of the help is in the manual page, as roff spells it.
  Outcome help = run(kGame + " --help");
  const std::string page = run("cat " + manPage.string()).output;
  for (size_t at = help.output.find("\n  --"); at != std::string::npos;
       at = help.output.find("\n  --", at + 1)) {
    std::string option = help.output.substr(at + 3, help.output.find(' ', at + 3) - at - 3);
    std::string roff;
    for (char ch : option) roff += ch == '-' ? std::string("\\-") : std::string(1, ch);
    EXPECT_NE(page.find(".B " + roff), std::string::npos) << option;
  }

  if (run("command -v appstreamcli").status == 0) {
    Outcome valid = run("appstreamcli validate --no-net " + metainfo.string());
    EXPECT_EQ(valid.status, 0) << valid.output;
  } else {
    ADD_FAILURE() << "appstreamcli is not installed (scripts/install-deps.sh installs appstream)";
  }

  if (!tgtest::commandExists("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  tgtest::GameWindow screen;
  ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
  // A copy left where earlier versions kept the sprites' pixels, beside the record.
  const fs::path oldCache = scratch / "data" / "sprite-cache";
  fs::create_directories(oldCache);
  std::ofstream(oldCache / "board-540x960-0123456789abcdef.px") << "old pixels";
  Outcome play = run(scratch.cacheEnv() + (bin / "tigers-goats").string() +
                     " --windowed 540x960 --frames 3 --data-dir " + (scratch / "data").string());
  EXPECT_EQ(play.status, 0) << play.output;
  // The pixels are kept in the cache folder only.
  EXPECT_FALSE(fs::exists(oldCache));
  const fs::path cache = scratch / "cache" / "sprite-cache";
  ASSERT_TRUE(fs::is_directory(cache));
  EXPECT_FALSE(fs::is_empty(cache));
}

// The game alone, configured as a parent project or a cross build would: with no build type it
// builds optimised, the tests are left out (so GTest is not needed), and a cross build (naming its
// system makes it one) asks for a synthesiser that runs here, then takes its sounds from it.
TEST(GameInstall, ACrossBuildOfTheGameAloneRunsAHostSynthesiser) {
  Scratch scratch;
  const fs::path build = scratch / "build";
  const std::string cmake = TG_CMAKE;
  const std::string configure = cmake + " -S " + TG_SOURCE_DIR + " -B " + build.string() +
                                " -DCMAKE_SYSTEM_NAME=Linux -DBUILD_TESTING=OFF" +
                                " -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON";
  Outcome withoutSynth = run(configure);
  EXPECT_NE(withoutSynth.status, 0);
  EXPECT_NE(withoutSynth.output.find("-DTG_HOST_SYNTH="), std::string::npos) << withoutSynth.output;

  fs::remove_all(build);
  Outcome configured = run(configure + " -DTG_HOST_SYNTH=" + TG_SYNTH_PATH);
  ASSERT_EQ(configured.status, 0) << configured.output;
  EXPECT_EQ(run("grep -qx 'CMAKE_BUILD_TYPE:STRING=RelWithDebInfo' " +
                (build / "CMakeCache.txt").string())
                .status,
            0);
  Outcome sounds = run(cmake + " --build " + build.string() + " --target tg_sounds");
  ASSERT_EQ(sounds.status, 0) << sounds.output;
  EXPECT_TRUE(fs::exists(build / "assets/sounds/Music.wav"));
  EXPECT_FALSE(fs::exists(build / "tg_synth"));
  for (const char* target : {"tg_synth", "tg_man_page", "window_tests", "driver_tests"})
    EXPECT_NE(run(cmake + " --build " + build.string() + " --target " + target + " -- -n").status,
              0)
        << target << " should not be a target";
}

// Inside a parent project that keeps C++17 for itself, the game still builds as C++20 and writes
// what it makes into its own folder of the parent's build.
TEST(GameInstall, AParentProjectBuildsTheGameInItsOwnFolder) {
  Scratch scratch;
  const fs::path parent = scratch / "parent", build = scratch / "build";
  fs::create_directories(parent);
  std::ofstream(parent / "CMakeLists.txt")
      << "cmake_minimum_required(VERSION 3.25)\nproject(Parent LANGUAGES CXX)\n"
         "set(CMAKE_CXX_STANDARD 17)\nset(BUILD_TESTING OFF CACHE BOOL \"\")\n"
         "add_subdirectory(\"" TG_SOURCE_DIR "\" game)\n";
  const std::string cmake = TG_CMAKE;
  Outcome configured = run(cmake + " -S " + parent.string() + " -B " + build.string() +
                           " -DCMAKE_EXPORT_COMPILE_COMMANDS=ON");
  ASSERT_EQ(configured.status, 0) << configured.output;
  Outcome sounds = run(cmake + " --build " + build.string() + " --target tg_sounds");
  ASSERT_EQ(sounds.status, 0) << sounds.output;
  EXPECT_TRUE(fs::exists(build / "game/assets/sounds/Music.wav"));
  EXPECT_TRUE(fs::exists(build / "game/generated/shell/Settings.h"));
  EXPECT_FALSE(fs::exists(build / "assets"));
  EXPECT_FALSE(fs::exists(build / "generated"));
  const std::string commands = run("cat " + (build / "compile_commands.json").string()).output;
  EXPECT_NE(commands.find("-std=c++20"), std::string::npos);
  EXPECT_EQ(commands.find("-std=c++17"), std::string::npos);
}

}  // namespace
