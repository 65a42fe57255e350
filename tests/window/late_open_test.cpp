// What the game maps at a start: a start whose pictures and texts are all on disk opens neither
// the rasteriser nor the font engine, and with no sound device the sound library is never
// opened; the first start, with nothing on disk, opens the two it needs and draws the same, never
// both at once, and closes the rasteriser once a frame has rasterised nothing. With a
// device the desktop mixes its WAV clips itself: the sound library is not opened then either.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/TempDir.h"
#include "tests/window/GameWindow.h"

namespace {

// The loader's report of every library the game maps (LD_DEBUG), with the game's own output.
std::string librariesOf(const std::string& command) {
  std::string out;
  if (FILE* p = popen(("LD_DEBUG=files " + command + " 2>&1").c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

// Whether the loader's report shows the two libraries mapped at one time.
bool mappedTogether(const std::string& report, const std::string& a, const std::string& b) {
  bool inA = false, inB = false, together = false;
  size_t at = 0;
  for (size_t end; (end = report.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = report.substr(at, end - at);
    const bool opens = line.find("generating link map") != std::string::npos;
    const bool closes = line.find("destroying link map") != std::string::npos;
    if (!opens && !closes) continue;
    if (line.find(a + " [0]") != std::string::npos) inA = opens;
    if (line.find(b + " [0]") != std::string::npos) inB = opens;
    together = together || (inA && inB);
  }
  return together;
}

// A library opened while the game mutes its standard error (the sound device's start) shows
// only when it is finished at the exit, by its path.
bool maps(const std::string& report, const std::string& library) {
  return report.find("file=" + library) != std::string::npos ||
         report.find("/" + library) != std::string::npos;
}

TEST(LateOpen, AStartFromDiskMapsNoRasteriserNorFontEngineAndNoDeviceNoSoundLibrary) {
  if (!tgtest::commandExists("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  tgtest::GameWindow screen;
  ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
  tgtest::TempDir scratch(tgtest::TempDir::forTest("late-open"));
  // ALSA with an empty configuration knows no device at all, as on a machine without a card.
  const std::string game = "TG_CACHE_DIR='" + (scratch / "cache").string() +
                           "' SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=/dev/null " TG_GAME_PATH
                           " --windowed 540x960 --frames 3 --verbose --data-dir '" +
                           (scratch / "data").string() + "'";
  const std::string first = librariesOf(game);
  if (first.find("libSDL2_ttf-2.0.so.0 [0];  needed by") != std::string::npos)
    GTEST_SKIP() << "this build links the font engine";
  ASSERT_NE(first.find("scene Splash shown"), std::string::npos) << first;
  EXPECT_TRUE(maps(first, "libSDL2_image")) << "the first start rasterised nothing";
  EXPECT_TRUE(maps(first, "libSDL2_ttf")) << "the first start rendered no text";
  // Unmapped while the game runs: a library still open at the exit is never unmapped.
  EXPECT_NE(first.find("libSDL2_image-2.0.so.0 [0];  destroying link map"), std::string::npos)
      << "the rasteriser stayed open";
  EXPECT_FALSE(mappedTogether(first, "libSDL2_image-2.0.so.0", "libSDL2_ttf-2.0.so.0"));
  EXPECT_NE(first.find("no sound device"), std::string::npos) << first;

  const std::string next = librariesOf(game);
  ASSERT_NE(next.find("scene Splash shown"), std::string::npos) << next;
  EXPECT_FALSE(maps(next, "libSDL2_image"));
  EXPECT_FALSE(maps(next, "libSDL2_ttf"));
  EXPECT_FALSE(maps(next, "libfreetype"));
  for (const std::string* report : {&first, &next}) {
    EXPECT_FALSE(maps(*report, "libSDL2_mixer")) << "opened with no device to play on";
    EXPECT_NE(report->find("no sound device"), std::string::npos);
  }
}

TEST(LateOpen, SoundOnADeviceOpensNoSoundLibrary) {
  if (!tgtest::commandExists("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  tgtest::GameWindow screen;
  ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
  tgtest::TempDir scratch(tgtest::TempDir::forTest("late-open-sound"));
  const std::string report =
      librariesOf("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null " TG_GAME_PATH
                  " --windowed 540x960 --frames 3 --verbose --data-dir '" +
                  (scratch / "data").string() + "'");
  ASSERT_NE(report.find("sound on disk"), std::string::npos) << report;
  EXPECT_FALSE(maps(report, "libSDL2_mixer"));
  EXPECT_FALSE(maps(report, "libfluidsynth"));
}

}  // namespace
