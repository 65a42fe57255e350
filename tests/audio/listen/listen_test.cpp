// A test that listens: the real game in an X window (under Xvfb) plays into SDL's disk audio
// driver, which writes every sample it plays to a file. A button click and a capture must be heard
// above the music, and with the effects slider at 0 only the music may be heard.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/World.h"
#include "platform/headless/HeadlessServices.h"
#include "scenes/Layout.h"
#include "scenes/Scenes.h"
#include "tests/window/GameWindow.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

using tgtest::commandExists;
using tgtest::GameWindow;
constexpr uint32_t kSeed = 11;  // with three tigers, (1,1) to (0,0) is answered by a capture
constexpr int kRate = 44100;    // what the game asks of the device: 16-bit stereo
constexpr size_t kFrameBytes = 4;
constexpr size_t kWindow = kRate / 100;  // loudness is measured over 10 ms

// The 16-bit samples of a WAV clip, as -1..1.
std::vector<double> wavSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  std::vector<double> out;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    size_t size =
        b[at + 4] | b[at + 5] << 8 | b[at + 6] << 16 | static_cast<size_t>(b[at + 7]) << 24;
    if (id == "data")
      for (size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < b.size(); i += 2)
        out.push_back(static_cast<int16_t>(b[i] | b[i + 1] << 8) / 32768.0);
    at += 8 + size + (size & 1);
  }
  return out;
}

// The loudest 10 ms of a stretch of samples, as its RMS.
double loudest(const std::vector<double>& s, size_t from, size_t to) {
  double best = 0;
  to = std::min(to, s.size());
  for (size_t w = from; w + kWindow <= to; w += kWindow / 2) {
    double e = 0;
    for (size_t i = w; i < w + kWindow; ++i) e += s[i] * s[i];
    best = std::max(best, std::sqrt(e / kWindow));
  }
  return best;
}

// Where the menu's buttons stand once the menu is shown, from the same scene builders.
struct Spots {
  tg::Vec2 start, three;
};
Spots menuSpots() {
  tg::resetGameStatics();
  tgtest::TempDir dir("tg-listen-spots");
  Spots spots{};
  {
    tg::HeadlessServices services(dir.path());
    tg::World world(services, kSeed);
    tg::bootGame(world);
    auto run = [&](double seconds) {
      for (double t = 0; t < seconds; t += 1.0 / 60) world.frame(1.0 / 60);
    };
    run(3);
    tg::ObjectRef start = world.findByName("Start", true);
    if (start) spots.start = start->position();
    world.click(start);
    run(1.5);
    if (tg::ObjectRef three = world.findByName("3", true)) spots.three = three->position();
  }
  tg::resetGameStatics();
  return spots;
}

class ListenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool"})
      if (!commandExists(tool)) GTEST_SKIP() << tool << " is not installed";
    spots_ = menuSpots();
    data_ = folder_.path();
    recording_ = (folder_ / "played.raw").string();
    ASSERT_TRUE(win_.startDisplay()) << "Xvfb did not start";
  }
  void TearDown() override {
    win_.stopGame();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }

  // Starts the game with this settings line in its data folder, its sound going to the file.
  void startGame(const std::string& audioLine) {
    std::ofstream(data_ / "audio.txt") << audioLine;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording_.c_str(), 1);
    ASSERT_TRUE(win_.startGame(
        {"--data-dir", data_.string(), "--seed", std::to_string(kSeed), "--time-scale", "2"}));
    ASSERT_TRUE(waitLog("sound on disk", 10s)) << win_.logText();
    ASSERT_TRUE(waitLog("scene MenuScreen shown")) << win_.logText();
  }

  bool waitLog(const std::string& line, std::chrono::milliseconds limit = 15s) {
    return win_.waitLog(line, limit);
  }
  void tapAt(tg::Vec2 ref) { win_.tapAt(ref); }

  // The sample frame the device has reached: the recording grows as the sound is played.
  size_t playedFrames() const {
    std::error_code ec;
    auto size = fs::file_size(recording_, ec);
    return ec ? 0 : static_cast<size_t>(size) / kFrameBytes;
  }
  // The left channel of all that was played so far.
  std::vector<double> recording() const {
    std::ifstream in(recording_, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    std::vector<double> left;
    for (size_t i = 0; i + kFrameBytes <= b.size(); i += kFrameBytes)
      left.push_back(static_cast<int16_t>(b[i] | b[i + 1] << 8) / 32768.0);
    return left;
  }

  // Plays to the capture; the frames at which the click and the capture were asked for.
  struct Marks {
    size_t menu, click, capture;
  };
  Marks playToACapture() {
    Marks m{};
    std::this_thread::sleep_for(1500ms);  // the music alone
    m.menu = playedFrames();
    std::this_thread::sleep_for(1000ms);
    m.click = playedFrames();
    tapAt(spots_.start);
    std::this_thread::sleep_for(800ms);
    tapAt(spots_.three);
    EXPECT_TRUE(waitLog("scene GamePlayMain shown")) << win_.logText();
    std::this_thread::sleep_for(300ms);
    tapAt(tg::layout::pointPosition(1, 1));
    EXPECT_TRUE(waitLog("Selected object is: Goat"));
    tapAt(tg::layout::pointPosition(0, 0));
    EXPECT_TRUE(waitLog("Goat Killed")) << win_.logText();
    m.capture = playedFrames();
    std::this_thread::sleep_for(1200ms);
    return m;
  }

  // The loudest 10 ms that the music alone can reach at this volume.
  static double musicCeiling(float volume) {
    std::vector<double> music = wavSamples(std::string(TG_SOUND_DIR) + "/Music.wav");
    return loudest(music, 0, music.size()) * volume;
  }

  // First, so it goes last: after the game that writes into it has stopped.
  tgtest::TempDir folder_{tgtest::TempDir::forTest("listen")};
  GameWindow win_;
  Spots spots_{};
  fs::path data_;
  std::string recording_;
};

constexpr size_t kAfterClick = kRate * 6 / 10;
// The capture is seen in the log a little after it sounds; look a little before it as well.
constexpr size_t kAroundCapture = kRate * 3 / 10;

TEST_F(ListenTest, AClickAndACaptureAreHeardAboveTheMusic) {
  startGame("0.3,1\n");
  ASSERT_GT(spots_.start.x, 0);
  Marks m = playToACapture();
  std::vector<double> s = recording();
  ASSERT_GT(s.size(), m.capture + kRate);

  const double music = loudest(s, m.menu, m.click);
  EXPECT_GT(music, 0.005) << "the music is not playing";
  EXPECT_LE(music, musicCeiling(0.3f) * 1.1);
  EXPECT_GT(loudest(s, m.click, m.click + kAfterClick), 1.6 * music) << "no click heard";
  EXPECT_GT(loudest(s, m.capture - kAroundCapture, m.capture + kRate), 2 * music)
      << "no capture heard";
}

TEST_F(ListenTest, WithTheEffectsAtZeroOnlyTheMusicIsHeard) {
  startGame("0.6,0\n");
  Marks m = playToACapture();
  std::vector<double> s = recording();
  ASSERT_GT(s.size(), m.capture + kRate);

  const double ceiling = musicCeiling(0.6f) * 1.05;
  EXPECT_LE(loudest(s, m.click, m.click + kAfterClick), ceiling);
  EXPECT_LE(loudest(s, m.capture - kAroundCapture, m.capture + kRate), ceiling);
  // The music goes on: every second from the menu to the end has it.
  for (size_t at = m.menu; at + kRate <= s.size(); at += kRate)
    EXPECT_GT(loudest(s, at, at + kRate), 0.01) << "silence at " << at / kRate << " s";
}

}  // namespace
