// Which file of a clip the desktop's sound plays: its own mixer plays WAV files only, so a folder
// that ships a clip both compressed and as a WAV sounds from the WAV, and a clip found only
// compressed is said missing by the WAV's name, once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/SdlAudio.h"
#include "tests/TempDir.h"
#include "tests/window/WavFile.h"

namespace {

struct Heard {
  std::vector<std::string> lines;
  int said(const std::string& part) const {
    int n = 0;
    for (const std::string& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
};

TEST(SdlAudioTest, TheDesktopPlaysTheWavOfAClipAndNeverItsCompressedFile) {
  // SDL's dummy driver opens a device on any machine and plays into nothing.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(0), 0);
  tgtest::TempDir dir(tgtest::TempDir::forTest("sdl-audio"));
  const std::string folder = dir.path();
  tgtest::writeWav(folder + "/tap.wav", 44100, 2, 16, std::vector<int16_t>(64, 1000));
  std::ofstream(folder + "/tap.ogg") << "not a WAV file";
  std::ofstream(folder + "/music.ogg") << "not a WAV file either";

  Heard heard;
  {
    tg::SdlAudio audio(folder, [&](const std::string& l) { heard.lines.push_back(l); });
    ASSERT_TRUE(audio.open()) << (heard.lines.empty() ? "" : heard.lines.back());
    audio.play("tap", 1.0f, false);
    audio.play("tap", 0.5f, false);
    audio.play("music", 1.0f, true);
    audio.play("music", 1.0f, true);
  }
  SDL_Quit();
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(heard.said("tap"), 0);
  EXPECT_EQ(heard.said(".ogg"), 0);
  EXPECT_EQ(heard.said("cannot load the sound " + folder + "/music.wav"), 1);
}

}  // namespace
