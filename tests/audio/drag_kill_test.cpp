// A game killed with SIGKILL in the middle of a drag of a volume slider: audio.txt is always
// whole and reads as the volumes, and holds the value of the last drag whose end was flushed, or a
// newer one of the drag under way. 20 kills here; TG_AUDIO_KILLS=1000 (`make kill-test`) runs more.
#include <gtest/gtest.h>
#include <signal.h>
#ifndef __EMSCRIPTEN__
#include <sys/prctl.h>
#endif
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "audio/AudioHolders.h"
#include "platform/Storage.h"
#include "platform/World.h"
#include "platform/headless/HeadlessServices.h"
#include "scenes/Builders.h"
#include "scenes/Scenes.h"
#include "shell/ScreenFlowHandler.h"
#include "tests/KillTimer.h"
#include "tests/TempDir.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

#ifdef __EMSCRIPTEN__
TEST(DragKill, AKilledDragLeavesTheFileWholeAtItsLastFlushedValueOrNewer) {
  GTEST_SKIP() << "the web has no processes to start and kill";
}
#else
// The music slider takes the values step / kSteps, each exact in a float and written in full, so
// that the file tells which change wrote it.
constexpr int kSteps = 1 << 16;
constexpr int kChangesADrag = 8;
constexpr float kSfx = 0.5f;

using tgtest::killMeAfter;

// The child: the holder and its sliders on a headless world, as a menu has them, then drags of
// kChangesADrag changes each, one after another. After each drag's end is flushed the step it
// ended on goes down `report`. Killed `after` from the first drag, or ends after `drags` of them.
[[noreturn]] void dragUntilKilled(const std::string& dir, int report,
                                  std::chrono::nanoseconds after, int drags) {
  HeadlessServices services(dir);
  World world(services);
  resetGameStatics();
  buildAudioHolder(world);
  auto& flow = world.create("ScreenFlow").add<ScreenFlowHandler>();
  for (size_t i = 0; i < 2; ++i) {
    GameObject& s = world.create(i == 0 ? "MusicSlider" : "SfxSlider");
    s.add<Slider>();
    flow.Music_Sfx[i] = Ref<Slider>(s.ref());
  }
  world.frame(1.0 / 60);
  Slider& music = *flow.Music_Sfx[0].get();
  AudioHolders& holder = *ScreenFlowHandler::audHolder.get();
  if (after.count() > 0) killMeAfter(after);
  int step = 0;
  for (int d = 0; d < drags; ++d) {
    music.grab();
    for (int c = 0; c < kChangesADrag; ++c) {
      step = step % (kSteps - 1) + 1;
      music.drag(static_cast<float>(step) / kSteps);
    }
    music.letGo();
    holder.FinishWriting();
    if (::write(report, &step, sizeof step) != sizeof step) ::_exit(4);
  }
  ::_exit(0);
}

struct ChildRun {
  int status = 0;
  int lastFlushed = 0;  // the step of the last drag whose end was flushed; 0 for none
};

ChildRun runChild(const std::string& dir, std::chrono::nanoseconds after, int drags) {
  int pipes[2];
  if (::pipe(pipes) != 0) return {-1, 0};
  const pid_t child = ::fork();
  if (child == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test runner that died
    ::close(pipes[0]);
    dragUntilKilled(dir, pipes[1], after, drags);
  }
  ::close(pipes[1]);
  ChildRun run;
  // Read to the end while the child runs, so that a full pipe never holds it up.
  int step = 0;
  size_t got = 0;
  for (;;) {
    const ssize_t n = ::read(pipes[0], reinterpret_cast<char*>(&step) + got, sizeof step - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
    if (got == sizeof step) {
      run.lastFlushed = step;
      got = 0;
    }
  }
  ::close(pipes[0]);
  ::waitpid(child, &run.status, 0);
  return run;
}

TEST(DragKill, AKilledDragLeavesTheFileWholeAtItsLastFlushedValueOrNewer) {
  tgtest::TempDir folder(tgtest::TempDir::forTest("drag-kill"));
  const std::string dir = folder.path(), file = dir + "/audio.txt";
  const std::string start = AudioHolders::formatLine(0, kSfx);

  // How long a few hundred drags take here, so that the kills spread over as many.
  constexpr int kTimedDrags = 100;
  ASSERT_TRUE(storage::writeAtomic(file, start));
  const auto t0 = std::chrono::steady_clock::now();
  const ChildRun timed = runChild(dir, std::chrono::nanoseconds(0), kTimedDrags);
  const auto span = std::chrono::steady_clock::now() - t0;
  ASSERT_TRUE(WIFEXITED(timed.status) && WEXITSTATUS(timed.status) == 0) << timed.status;
  ASSERT_EQ(timed.lastFlushed, kTimedDrags * kChangesADrag);

  const char* wanted = std::getenv("TG_AUDIO_KILLS");
  const int kills = wanted ? std::max(1, std::atoi(wanted)) : 20;
  const uint32_t seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int64_t> when(
      1, std::chrono::duration_cast<std::chrono::nanoseconds>(span).count());
  int beforeAnyEnd = 0, inADrag = 0;
  for (int i = 0; i < kills; ++i) {
    SCOPED_TRACE("kill " + std::to_string(i) + " of the random seed " + std::to_string(seed));
    ASSERT_TRUE(storage::writeAtomic(file, start));
    const ChildRun run = runChild(dir, std::chrono::nanoseconds(when(random)), kSteps);
    ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL) << run.status;
    // The next start clears what a killed write left, then reads the file.
    storage::removeStaleTemporaries(dir);
    const storage::ReadResult found = storage::readFile(file, storage::kDataFileCap);
    ASSERT_EQ(found.found, storage::Found::kText) << found.why();
    float music = -1, sfx = -1;
    ASSERT_TRUE(AudioHolders::parseLine(found.text, music, sfx)) << found.text;
    EXPECT_EQ(found.text, AudioHolders::formatLine(music, sfx)) << "not a line the game writes";
    EXPECT_EQ(sfx, kSfx);
    const int step = static_cast<int>(music * kSteps);
    ASSERT_EQ(static_cast<float>(step) / kSteps, music) << found.text;
    EXPECT_GE(step, run.lastFlushed) << "older than the last drag that ended";
    beforeAnyEnd += run.lastFlushed == 0;
    inADrag += step > run.lastFlushed;
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
    ASSERT_EQ(entries, 1u) << "something beside audio.txt is left";
  }
  std::printf("[          ] %d kills: %d in a drag past its last flushed end, %d before any end\n",
              kills, inADrag, beforeAnyEnd);
  // Kills landed inside drags, not only between them.
  if (kills >= 100) {
    EXPECT_GT(inADrag, kills / 10);
  }
}
#endif

}  // namespace
}  // namespace tg
