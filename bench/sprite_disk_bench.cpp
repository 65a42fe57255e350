// What reading a full-screen picture's disk copy costs the first frame (a 540 x 960 window's
// splash: 2 MB): the read and its checksum into memory already touched, and into fresh memory as
// a new texture's is. The copy lies beside this binary, on the disk the build is on, and stays in
// the page cache after the first read, as it does between two starts.
#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SpriteDisk.h"

namespace {

namespace fs = std::filesystem;

constexpr int kW = 540, kH = 960;
constexpr size_t kBytes = size_t{kW} * kH * 4;

struct Copy {
  Copy() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    dir = (ec ? fs::current_path() : exe.parent_path()) / "bench-data" / "sprite-disk";
    fs::remove_all(dir);
    disk = std::make_unique<tg::SpriteDisk>(dir.string());
    std::vector<unsigned char> pixels(static_cast<size_t>(kW) * kH * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = static_cast<unsigned char>(i * 7 + i / 4096);
    file = tg::SpriteDisk::fileName("splash", kW, kH, 1);
    disk->write(file, kW, kH, 1, kW, kH, pixels.data(), kW * 4);
  }
  ~Copy() {
    disk.reset();
    fs::remove_all(dir);
  }
  fs::path dir;
  std::unique_ptr<tg::SpriteDisk> disk;
  std::string file;
};

void BM_SplashCopyRead(benchmark::State& state) {
  Copy copy;
  std::vector<unsigned char> into(static_cast<size_t>(kW) * kH * 4);
  for (auto _ : state) {
    const bool read = copy.disk->readInto(copy.file, kW, kH, 1, [&](int, int, int* pitch) {
      *pitch = kW * 4;
      return static_cast<void*>(into.data());
    });
    if (!read) state.SkipWithError("the copy did not read back");
    benchmark::DoNotOptimize(into.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(into.size()));
}
BENCHMARK(BM_SplashCopyRead)->Unit(benchmark::kMicrosecond);

void BM_SplashCopyReadIntoFreshMemory(benchmark::State& state) {
  Copy copy;
  for (auto _ : state) {
    // Pages of its own, never touched, as a new process's texture has: a freed block handed out
    // again by the allocator would hide their first-touch cost.
    void* into =
        ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const bool read = copy.disk->readInto(copy.file, kW, kH, 1, [&](int, int, int* pitch) {
      *pitch = kW * 4;
      return into;
    });
    if (!read) state.SkipWithError("the copy did not read back");
    benchmark::DoNotOptimize(into);
    ::munmap(into, kBytes);
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kW} * kH * 4);
}
BENCHMARK(BM_SplashCopyReadIntoFreshMemory)->Unit(benchmark::kMicrosecond);

// A start opens the cache folder, which holds a copy of every sprite and text at each window
// size played at: a hundred and fifty files here.
void BM_CacheFolderOpen(benchmark::State& state) {
  Copy copy;
  const unsigned char pixel[4] = {1, 2, 3, 4};
  for (int i = 0; i < 150; ++i)
    copy.disk->write(tg::SpriteDisk::fileName("dot" + std::to_string(i), 1, 1, 1), 1, 1, 1, 1, 1,
                     pixel, 4);
  for (auto _ : state) {
    tg::SpriteDisk disk(copy.dir.string());
    benchmark::DoNotOptimize(disk.usable());
  }
}
BENCHMARK(BM_CacheFolderOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
