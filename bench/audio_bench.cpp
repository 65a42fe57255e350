// What a move of a volume slider costs the frame, and a frame at 60 a second has 16.7 ms: a change
// with the knob held (a drag) replaces audio.txt whole without waiting on the disk, the release
// flushes it, and a change on its own (a tap, the driver) is flushed at once. The data folder lies
// beside this binary, on the disk the build is on (its file system is the benchmark's label), never
// in the temporary folder, which may be held in memory.
#include <benchmark/benchmark.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "audio/AudioHolders.h"
#include "platform/World.h"
#include "platform/headless/HeadlessServices.h"
#include "scenes/Scenes.h"
#include "shell/ScreenFlowHandler.h"

namespace {

namespace fs = std::filesystem;

fs::path dataDirBesideBinary() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  fs::path dir = (ec ? fs::current_path() : exe.parent_path()) / "bench-data" / "audio";
  fs::create_directories(dir);
  return dir;
}

std::string fileSystemOf(const fs::path& dir) {
  struct statfs st {};
  if (::statfs(dir.c_str(), &st) != 0) return "unknown fs";
  switch (static_cast<unsigned long>(st.f_type)) {
    case 0xEF53:
      return "ext4";
    case 0x01021994:
      return "tmpfs";
    case 0x58465342:
      return "xfs";
    case 0x9123683E:
      return "btrfs";
    case 0x794c7630:
      return "overlayfs";
    default:
      return "fs 0x" + [&] {
        char buf[20];
        std::snprintf(buf, sizeof buf, "%lx", static_cast<unsigned long>(st.f_type));
        return std::string(buf);
      }();
  }
}

// The menu scene with its holder registered and the music slider bound to it, as a player finds
// it after opening the sound panel.
struct Menu {
  Menu() : dir(dataDirBesideBinary()), services(dir.string()), world(services, 1) {
    tg::resetGameStatics();
    tg::bootGame(world);
    world.frame(1.0 / 60);  // the holder's set-up keeps it alive past the splash
    world.loadSceneNow("MenuScreen");
    world.frame(1.0 / 60);
  }
  ~Menu() {
    world.frame(1.0 / 60);
    tg::resetGameStatics();
  }
  tg::Slider& music() { return *tg::ScreenFlowHandler::ScreenFlow->Music_Sfx[0].get(); }
  // Whether the scene is wired as the game wires it: the holder registered and its file saved.
  bool ready() const {
    return tg::ScreenFlowHandler::audHolder.get() && fs::exists(dir / "audio.txt");
  }
  fs::path dir;
  tg::HeadlessServices services;
  tg::World world;
};

// One change event of the music slider on its own, as a tap makes it: every music player takes
// the value, and audio.txt is saved and flushed. Wall time, since the save mostly waits for the
// disk.
void BM_MusicSliderChange(benchmark::State& state) {
  Menu menu;
  tg::Slider& slider = menu.music();
  if (!menu.ready()) return state.SkipWithError("the menu has no audio holder");
  state.SetLabel(fileSystemOf(menu.dir));
  int i = 0;
  for (auto _ : state) {
    slider.drag(0.2f + 0.5f * static_cast<float>(i++ % 2));
  }
}
BENCHMARK(BM_MusicSliderChange)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One change event in the middle of a drag: the knob held, the file replaced whole, not flushed.
void BM_MusicSliderChangeWhileHeld(benchmark::State& state) {
  Menu menu;
  tg::Slider& slider = menu.music();
  if (!menu.ready()) return state.SkipWithError("the menu has no audio holder");
  state.SetLabel(fileSystemOf(menu.dir));
  slider.grab();
  int i = 0;
  for (auto _ : state) {
    slider.drag(0.2f + 0.5f * static_cast<float>(i++ % 2));
  }
  slider.letGo();
}
BENCHMARK(BM_MusicSliderChangeWhileHeld)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

// A second of dragging: the knob taken, a change event in each of 60 frames, back and forth along
// the slider, then let go, which flushes the file.
void BM_MusicSliderDragForASecond(benchmark::State& state) {
  Menu menu;
  tg::Slider& slider = menu.music();
  if (!menu.ready()) return state.SkipWithError("the menu has no audio holder");
  state.SetLabel(fileSystemOf(menu.dir));
  using Ms = std::chrono::duration<double, std::milli>;
  // A frame is dropped by the slowest change, not the average one.
  double longest = 0, longestRelease = 0, releases = 0, flushes = 0;
  long secondsWithALongChange = 0;
  for (auto _ : state) {
    bool overAFrame = false;
    slider.grab();
    for (int f = 0; f < 60; ++f) {
      const int step = f < 30 ? f : 60 - f;
      const auto t0 = std::chrono::steady_clock::now();
      slider.drag(0.1f + 0.025f * static_cast<float>(step));
      const Ms took = std::chrono::steady_clock::now() - t0;
      longest = std::max(longest, took.count());
      overAFrame = overAFrame || took.count() > 1000.0 / 60;
      menu.world.frame(1.0 / 60);
    }
    const auto t0 = std::chrono::steady_clock::now();
    slider.letGo();
    const auto t1 = std::chrono::steady_clock::now();
    tg::ScreenFlowHandler::audHolder->FinishWriting();
    const Ms release = t1 - t0, flushed = std::chrono::steady_clock::now() - t0;
    longestRelease = std::max(longestRelease, release.count());
    releases += release.count();
    flushes += flushed.count();
    secondsWithALongChange += overAFrame;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["longest_change_ms"] = longest;
  // What the frame pays as the knob is let go, and how long until the writer thread has the file
  // flushed to disk (the frame does not wait for that).
  state.counters["release_ms"] = releases / n;
  state.counters["longest_release_ms"] = longestRelease;
  state.counters["flushed_after_release_ms"] = flushes / n;
  // The share of dragged seconds in which one change alone took longer than a whole frame.
  state.counters["seconds_with_a_dropped_frame"] = static_cast<double>(secondsWithALongChange) / n;
}
BENCHMARK(BM_MusicSliderDragForASecond)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
