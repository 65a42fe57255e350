// The audio holder on a headless world: the volumes it reads from audio.txt and writes back, the
// sliders, the effect slots, and the one holder that stays when a scene brings a second.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioHolders.h"
#include "platform/Storage.h"
#include "platform/World.h"
#include "platform/headless/HeadlessServices.h"
#include "scenes/Builders.h"
#include "scenes/Scenes.h"
#include "shell/ScreenFlowHandler.h"
#include "tests/TempDir.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

// The volumes the holder's builder gives its players.
constexpr float kSceneMusic = 0.6f;
constexpr float kSceneSfx = 1.0f;

// A holder built as the first scene builds it, and a scene controller with its two sliders whose
// set-up registers the holder, as every menu and game scene does.
class HolderTest : public ::testing::Test {
 protected:
  HolderTest() : dir_(folder_.path()), services_(dir_.string()), world_(services_) {
    resetGameStatics();
  }
  ~HolderTest() override { resetGameStatics(); }

  std::string file() const { return (dir_ / "audio.txt").string(); }
  void writeFile(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }
  std::optional<std::string> readFile() const { return storage::read(file()); }

  // Builds the holder (or, with `holders` 2, two of them) and the controller, then runs the
  // set-up hooks.
  void start(int holders = 1) {
    for (int i = 0; i < holders; ++i) built_.push_back(buildAudioHolder(world_).ref());
    GameObject& flowObject = world_.create("ScreenFlow");
    flow_ = &flowObject.add<ScreenFlowHandler>();
    for (size_t i = 0; i < 2; ++i) {
      GameObject& s = world_.create(i == 0 ? "MusicSlider" : "SfxSlider");
      s.add<Slider>();
      flow_->Music_Sfx[i] = Ref<Slider>(s.ref());
    }
    world_.frame(1.0 / 60);
  }

  AudioHolders& holder() {
    AudioHolders* h = ScreenFlowHandler::audHolder.get();
    EXPECT_NE(h, nullptr);
    return *h;
  }
  std::vector<float> music() { return volumes(holder().MusicAudios); }
  std::vector<float> sfx() { return volumes(holder().SFXAudios); }
  Slider& slider(size_t i) { return *flow_->Music_Sfx[i].get(); }
  std::vector<std::string> logLinesAbout(const std::string& what) const {
    std::vector<std::string> out;
    for (const std::string& line : services_.logLines)
      if (line.find(what) != std::string::npos) out.push_back(line);
    return out;
  }

  static std::vector<float> volumes(const std::vector<Ref<AudioSource>>& players) {
    std::vector<float> out;
    for (const Ref<AudioSource>& p : players) out.push_back(p->volume);
    return out;
  }
  static std::vector<float> five(float v) { return std::vector<float>(5, v); }

  tgtest::TempDir folder_{tgtest::TempDir::forTest("audio")};
  fs::path dir_;
  HeadlessServices services_;
  World world_;
  ScreenFlowHandler* flow_ = nullptr;
  std::vector<ObjectRef> built_;
};

TEST_F(HolderTest, StoredVolumesReachEveryPlayerAndBothSliders) {
  writeFile("0.25,0.8\n");
  start();
  EXPECT_EQ(music(), std::vector<float>{0.25f});
  EXPECT_EQ(sfx(), five(0.8f));
  EXPECT_FLOAT_EQ(slider(0).value, 0.25f);
  EXPECT_FLOAT_EQ(slider(1).value, 0.8f);
  EXPECT_EQ(readFile(), "0.25,0.8\n");
}

TEST_F(HolderTest, FirstRunShowsTheDefaultSlidersAndSavesTheSceneVolumes) {
  start();
  EXPECT_FLOAT_EQ(slider(0).value, 0.7f);
  EXPECT_FLOAT_EQ(slider(1).value, 1.0f);
  // The players keep the scene's volumes, whatever the sliders show.
  EXPECT_EQ(music(), std::vector<float>{kSceneMusic});
  EXPECT_EQ(sfx(), five(kSceneSfx));
  EXPECT_EQ(readFile(), "0.6,1\n");
}

TEST_F(HolderTest, EachSliderSetsItsOwnPlayersAndRewritesTheFile) {
  writeFile("0.5,0.9\n");
  start();
  slider(1).drag(0);
  EXPECT_EQ(sfx(), five(0));
  EXPECT_EQ(music(), std::vector<float>{0.5f});
  EXPECT_EQ(readFile(), "0.5,0\n");
  slider(0).drag(0.3f);
  EXPECT_EQ(music(), std::vector<float>{0.3f});
  EXPECT_EQ(sfx(), five(0));
  EXPECT_EQ(readFile(), "0.3,0\n");
}

TEST_F(HolderTest, EachEffectOperationPlaysItsSlotFromTheStart) {
  start();
  AudioHolders& h = holder();
  h.ButtonClick();
  h.Vera();
  h.VeraSelected();
  h.HalumSelected();
  h.Halum();
  h.Vera();
  EXPECT_EQ(services_.sounds, (std::vector<std::string>{"ButtonClick", "Vera", "VeraSelected",
                                                        "HalumSelected", "Halum", "Vera"}));
  // The music started once, on its own, when the holder was set up.
  EXPECT_EQ(services_.music, std::vector<std::string>{"Music"});
}

TEST_F(HolderTest, ASecondHolderIsDestroyedAndTheFirstIsRegistered) {
  start(2);
  std::vector<ObjectRef> left = world_.findAllWithTag("AudioHolder");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], built_[0]);
  EXPECT_FALSE(built_[1]);
  EXPECT_EQ(ScreenFlowHandler::audHolder.get(), built_[0]->get<AudioHolders>());
}

TEST_F(HolderTest, TheHolderOutlivesASceneLoad) {
  start();
  world_.registerScene("Next", [](World& w) { w.create("Something"); });
  world_.loadSceneNow("Next");
  world_.frame(1.0 / 60);
  EXPECT_TRUE(built_[0]);
  EXPECT_EQ(world_.findAllWithTag("AudioHolder").size(), 1u);
  EXPECT_EQ(services_.music.size(), 1u) << "the music started again";
}

ino_t inodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Every save puts a new file in place, so an unchanged inode means no save: a scene start that
// read the volumes writes nothing back, a slider writes only a new value, and a file that an
// earlier version wrote with seven digits is kept as it is.
TEST_F(HolderTest, TheFileIsWrittenOnlyWhenAVolumeChanged) {
  writeFile("0.1234568,0.8\n");
  const ino_t old = inodeOf(file());
  start();
  EXPECT_EQ(music(), std::vector<float>{0.1234568f});
  holder().SetMusic();  // the next scene start
  holder().WriteIntoFile();
  EXPECT_EQ(inodeOf(file()), old);
  EXPECT_EQ(readFile(), "0.1234568,0.8\n");

  slider(0).drag(0.3f);
  EXPECT_EQ(readFile(), "0.3,0.8\n");
  const ino_t moved = inodeOf(file());
  EXPECT_NE(moved, old);
  slider(0).drag(0.3f);
  holder().SetMusic();
  holder().WriteIntoFile();
  EXPECT_EQ(inodeOf(file()), moved);
}

// How a drag ends: the knob let go, the scene left with the knob still held, or the game closed
// with it held.
enum class DragEnd { kLetGo, kSceneLeft, kClosed };

class DragTest : public HolderTest, public ::testing::WithParamInterface<DragEnd> {};

// While the knob is held every change replaces audio.txt whole and flushes nothing; however the
// drag ends, its last value is flushed once. A change with the knob not held, as a tap or the
// driver makes, is saved and flushed at once, with no wait for the writer thread.
TEST_P(DragTest, ChangesAreSavedWholeAndFlushedOnceWhenTheDragEnds) {
  writeFile("0.5,0.9\n");
  start();
  const unsigned long atStart = storage::durableWrites();
  slider(0).grab();
  for (float v : {0.2f, 0.4f, 0.3f}) {
    slider(0).drag(v);
    holder().FinishWriting();
    EXPECT_EQ(readFile(), AudioHolders::formatLine(v, 0.9f));
  }
  EXPECT_EQ(storage::durableWrites(), atStart) << "a change in the middle of a drag was flushed";

  switch (GetParam()) {
    case DragEnd::kLetGo:
      slider(0).letGo();
      holder().FinishWriting();
      break;
    case DragEnd::kSceneLeft:
      world_.registerScene(
          "Next", [this](World& w) { flow_ = &w.create("ScreenFlow").add<ScreenFlowHandler>(); });
      world_.loadSceneNow("Next");
      world_.frame(1.0 / 60);
      break;
    case DragEnd::kClosed:
      world_.destroy(built_[0]);
      world_.frame(1.0 / 60);
      ASSERT_FALSE(built_[0]);
      break;
  }
  EXPECT_EQ(storage::durableWrites(), atStart + 1);
  EXPECT_EQ(readFile(), "0.3,0.9\n");
  if (GetParam() != DragEnd::kLetGo) return;

  slider(0).letGo();  // a second release ends nothing
  EXPECT_EQ(storage::durableWrites(), atStart + 1);
  slider(1).drag(0.6f);
  EXPECT_EQ(storage::durableWrites(), atStart + 2);
  EXPECT_EQ(readFile(), "0.3,0.6\n");
}

std::string nameOf(const ::testing::TestParamInfo<DragEnd>& info) {
  switch (info.param) {
    case DragEnd::kLetGo:
      return "LetGo";
    case DragEnd::kSceneLeft:
      return "SceneLeft";
    case DragEnd::kClosed:
      return "Closed";
  }
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Ends, DragTest,
                         ::testing::Values(DragEnd::kLetGo, DragEnd::kSceneLeft, DragEnd::kClosed),
                         nameOf);

// A pipe or a device in the file's place is never opened for reading: the game neither hangs nor
// fills its memory, reads it as missing with one log line, and the next save puts a file there.
class SpecialFileTest : public HolderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SpecialFileTest, IsReadAsMissingAndReplaced) {
  if (std::string(GetParam()) == "fifo")
    ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
  else
    fs::create_symlink("/dev/zero", file());
  start();
  EXPECT_FLOAT_EQ(slider(0).value, 0.7f);
  EXPECT_FLOAT_EQ(slider(1).value, 1.0f);
  EXPECT_EQ(logLinesAbout("audio.txt").size(), 1u);
  EXPECT_EQ(readFile(), "0.6,1\n");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFileTest, ::testing::Values("fifo", "zero"));

// Lines that hold the format, with what the players get.
struct GoodLine {
  const char* text;
  float music, sfx;
};

class GoodLineTest : public HolderTest, public ::testing::WithParamInterface<GoodLine> {};

TEST_P(GoodLineTest, IsReadAndClampedToTheVolumeRange) {
  writeFile(GetParam().text);
  start();
  EXPECT_EQ(music(), std::vector<float>{GetParam().music});
  EXPECT_EQ(sfx(), five(GetParam().sfx));
  EXPECT_TRUE(logLinesAbout("audio.txt").empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, GoodLineTest,
                         ::testing::Values(GoodLine{"0.5,1\n", 0.5f, 1.0f},
                                           GoodLine{"0.5,1", 0.5f, 1.0f},  // no line feed
                                           GoodLine{" 0.25 ,\t+0.75 \r\n", 0.25f, 0.75f},
                                           GoodLine{"2.5e-1,-0E0\n", 0.25f, 0.0f},
                                           GoodLine{"0.5,1\nanything after\n", 0.5f, 1.0f},
                                           GoodLine{"-0.5,1.5\n", 0.0f, 1.0f},
                                           GoodLine{"7,-3\n", 1.0f, 0.0f}));

class BadLineTest : public HolderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadLineTest, ReadsAsMissingWithOneLogLineAndIsReplaced) {
  writeFile(GetParam());
  start();
  EXPECT_FLOAT_EQ(slider(0).value, 0.7f);
  EXPECT_FLOAT_EQ(slider(1).value, 1.0f);
  EXPECT_EQ(music(), std::vector<float>{kSceneMusic});
  EXPECT_EQ(sfx(), five(kSceneSfx));
  EXPECT_EQ(logLinesAbout("audio.txt").size(), 1u);
  EXPECT_EQ(readFile(), "0.6,1\n");
}

INSTANTIATE_TEST_SUITE_P(Lines, BadLineTest,
                         ::testing::Values("", "\n", "0.5", "0.5,", ",1", "abc,1", "0.5,x",
                                           "0.5,1,0.2", "0.5;1", "0,5,1", "0.5 1,1", "nan,1",
                                           "inf,1", "0x1p-1,1", "\n0.5,1"));

// The text of a volume: general notation, "." as the mark, and the fewest digits (at most nine)
// that read back as the very same float.
struct Written {
  float music, sfx;
  const char* line;
};

void expectWritten(const Written& w) {
  EXPECT_EQ(AudioHolders::formatLine(w.music, w.sfx), w.line);
  float m = -1, s = -1;
  ASSERT_TRUE(AudioHolders::parseLine(w.line, m, s)) << w.line;
  EXPECT_EQ(m, w.music) << w.line;
  EXPECT_EQ(s, w.sfx) << w.line;
}

// A decimal comma for C++ streams, whatever C locales the machine has.
struct CommaPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

const std::array<Written, 6> kWritten = {{{0.5f, 1.0f, "0.5,1\n"},
                                          {0.0f, 0.0f, "0,0\n"},
                                          {0.7f, 0.1f, "0.7,0.1\n"},
                                          {1.0f / 3, 2.0f / 3, "0.33333334,0.6666667\n"},
                                          {0.123456789f, 0.99999994f, "0.12345679,0.99999994\n"},
                                          {1e-8f, 0.25f, "1e-08,0.25\n"}}};

TEST(VolumeText, ReadsBackExactlyAndHasAPointWhateverTheStreamLocale) {
  for (const Written& w : kWritten) expectWritten(w);
  // Seven digits moved one volume in three on a reload; every float of the range reads back now.
  for (float v = 0; v <= 1; v = std::nextafter(v + 1e-5f, 2.0f)) {
    const std::string line = AudioHolders::formatLine(v, 1 - v);
    float m = -1, s = -1;
    ASSERT_TRUE(AudioHolders::parseLine(line, m, s)) << line;
    ASSERT_EQ(m, v) << line;
    ASSERT_EQ(s, 1 - v) << line;
    ASSERT_LE(line.size(), 2 * 15 + 2u) << line;
  }
  const std::locale before =
      std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  for (const Written& w : kWritten) expectWritten(w);
  std::locale::global(before);
}

TEST(VolumeText, HasAPointUnderACommaLocaleOfTheSystem) {
  const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8",  "fr_FR.UTF-8",
                                "fr_FR.utf8",  "ru_RU.UTF-8", "nl_NL.UTF-8"};
  const char* found = nullptr;
  for (const char* name : commaLocales)
    if (std::setlocale(LC_ALL, name)) {
      found = name;
      break;
    }
  if (!found) GTEST_SKIP() << "no locale with a decimal comma is installed";
  for (const Written& w : kWritten) expectWritten(w);
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace tg
