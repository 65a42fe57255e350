// How much a frame of the game costs on the headless platform: the opening's tiger analysis, and
// a whole tigers' turn from the goat move to the reply.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "ai/TigerAI.h"
#include "board/GetConnectedCells.h"
#include "platform/World.h"
#include "platform/headless/HeadlessServices.h"
#include "scenes/Layout.h"
#include "scenes/Scenes.h"
#include "shell/ScreenFlowHandler.h"

// Every heap allocation of the process is counted, so a benchmark can show that a frame makes none.
std::atomic<long> gAllocations{0};

void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

// A data folder of this run's own, so two benchmark runs at once never share one.
std::string freshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tg-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  return pattern;
}

struct Game {
  explicit Game(int tigers) : dir(freshFolder()), services(dir), world(services, 1) {
    tg::resetGameStatics();
    tg::bootGame(world);
    tg::ScreenFlowHandler::TigersAmount = tigers;
    world.loadSceneNow("GamePlayMain");
    world.frame(1.0 / 60);
  }
  ~Game() {
    tg::resetGameStatics();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::string dir;
  tg::HeadlessServices services;
  tg::World world;
};

void BM_TigerAnalysisAtTheOpening(benchmark::State& state) {
  Game game(static_cast<int>(state.range(0)));
  auto* ai = tg::TigerAI::tigerAI.get();
  auto* board = tg::GetConnectedCells::getConnected.get();
  const auto tigers = game.world.findAllWithTag("Tiger");
  for (auto _ : state) {
    for (auto t : tigers) ai->CheckForAdjacentsAndAi(t, board->GridMatrix);
    ai->countCheck = 0;
    ai->EdibleDict.Clear();
    ai->ForkDict.Clear();
    ai->AdjacentsDict.Clear();
    ai->EdibleList.clear();
    ai->ForkList.clear();
    ai->AdjacentsList.clear();
  }
}
BENCHMARK(BM_TigerAnalysisAtTheOpening)->DenseRange(1, 5);

// A frame of the game scene while the goats are to move and nothing moves: the opening, once its
// threat check has lit the points.
void BM_IdleFrameInTheGoatsTurn(benchmark::State& state) {
  Game game(static_cast<int>(state.range(0)));
  for (int i = 0; i < 30; ++i) game.world.frame(1.0 / 60);
  const long before = gAllocations.load();
  for (auto _ : state) game.world.frame(1.0 / 60);
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IdleFrameInTheGoatsTurn)->DenseRange(1, 5);

// One goat move and the tigers' reply: about five seconds of game, frame by frame at 60 a second.
void BM_GoatMoveAndTigersReply(benchmark::State& state) {
  std::optional<Game> game;
  for (auto _ : state) {
    state.PauseTiming();
    game.reset();  // the world before goes first: one world is current at a time
    game.emplace(3);
    state.ResumeTiming();
    tg::World& world = game->world;
    world.click(world.hitTest(tg::layout::pointPosition(1, 1)));
    world.click(world.hitTest(tg::layout::pointPosition(0, 0)));
    for (int i = 0; i < 300; ++i) world.frame(1.0 / 60);
  }
  game.reset();
  state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_GoatMoveAndTigersReply)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
