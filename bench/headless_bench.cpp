// How many whole games the headless platform plays in a second: careful goats against the game's
// own three tigers, 60 frames a second of game time, every frame run. On one core, and on two and
// four cores at once (a process each, since the game's statics are one per process) to show that
// it grows with the cores.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "ai/BoardPosition.h"
#include "board/GetConnectedCells.h"
#include "board/TransitionsOnGrids.h"
#include "engine/Players.h"
#include "platform/World.h"
#include "platform/headless/HeadlessServices.h"
#include "scenes/Layout.h"
#include "scenes/Scenes.h"
#include "shell/DrawOffer.h"
#include "shell/ScreenFlowHandler.h"

namespace {

constexpr double kDt = 1.0 / 60;
constexpr int kTigers = 3;
// A game the goats drag out this long is left, as a player would.
constexpr int kMaxGoatMoves = 300;

// Every save is flushed to disk: the records live in memory where the machine has such a folder.
std::string freshFolder() {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  std::string pattern = (base / "tg-games-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  return pattern;
}

// One application on the headless platform that plays seeded games one after another, the board
// tapped as a player taps it.
class GameSeries {
 public:
  GameSeries() : dir_(freshFolder()), services_(dir_), world_(services_, 1) {
    tg::resetGameStatics();
    tg::bootGame(world_);
    tg::ScreenFlowHandler::TigersAmount = kTigers;
  }
  ~GameSeries() {
    tg::resetGameStatics();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  GameSeries(const GameSeries&) = delete;
  GameSeries& operator=(const GameSeries&) = delete;

  // Plays one game from its first frame to its card of the end; gives the frames it took.
  uint64_t play(uint32_t seed) {
    const uint64_t first = world_.frameCount();
    world_.random().seed(seed);
    world_.loadSceneNow("GamePlayMain");
    // The scene's set-up hooks run in its first frame: until then the last game's end stands, and
    // a game read as over before its first frame would be none at all.
    world_.frame(kDt);
    const std::unique_ptr<tg::engine::Player> goats = tg::engine::makeCarefulGoats(seed);
    std::vector<uint64_t> history;
    int goatMoves = 0;
    // The draw card is looked for, as a player sees it, only when something was shown or hidden.
    uint64_t shownSeen = 0;
    tg::DrawOffer* offer = nullptr;
    while (!tg::GetConnectedCells::GameOver && goatMoves < kMaxGoatMoves) {
      if (shownSeen != world_.shownChanges()) {
        shownSeen = world_.shownChanges();
        tg::DrawOffer* draw = tg::DrawOffer::drawOffer.get();
        offer = draw && draw->offered() ? draw : nullptr;
      }
      if (offer) {
        offer->Accept();
        shownSeen = 0;
      } else if (goatsToMove()) {
        ++goatMoves;
        const tg::engine::Position p = tg::boardPosition(*tg::GetConnectedCells::getConnected);
        history.push_back(p.key());
        const tg::engine::Move m = goats->choose(p, history);
        if (m.pass()) break;
        if (m.from != tg::engine::kNone) tap(m.from);
        tap(m.to);
      }
      world_.frame(kDt);
    }
    // The last end-of-move checks, then the card of the end.
    for (const double until = world_.time() + 2.5; world_.time() < until;) world_.frame(kDt);
    return world_.frameCount() - first;
  }

 private:
  bool goatsToMove() const {
    // The plain fields first: in most frames a move runs its course.
    if (!tg::GetConnectedCells::Playable || !(tg::TransitionsOnGrids::TurnFor == "Goat"))
      return false;
    const tg::TransitionsOnGrids* moves = tg::TransitionsOnGrids::transitions.get();
    return tg::GetConnectedCells::getConnected && moves && world_.time() >= moves->courseEndsAt() &&
           tg::GetConnectedCells::getConnected->GoatsCanMove();
  }
  void tap(int point) {
    world_.click(world_.hitTest(tg::layout::pointPosition(point / 5, point % 5)));
  }

  std::string dir_;
  tg::HeadlessServices services_;
  tg::World world_;
};

// Games played by one process in the same span as the others.
constexpr int kGamesPerRound = 50;

// One round of games on this thread; gives the frames played.
uint64_t playRound(uint32_t firstSeed) {
  GameSeries series;
  uint64_t frames = 0;
  for (int i = 0; i < kGamesPerRound; ++i)
    frames += series.play(firstSeed + static_cast<uint32_t>(i));
  return frames;
}

void report(benchmark::State& state, double games, double frames, int cores) {
  state.counters["games_per_second"] = benchmark::Counter(games, benchmark::Counter::kIsRate);
  state.counters["games_per_second_per_core"] =
      benchmark::Counter(games / cores, benchmark::Counter::kIsRate);
  state.counters["frames_per_game"] = frames / games;
}

void BM_WholeGamesOnOneCore(benchmark::State& state) {
  uint64_t frames = 0, games = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    frames += playRound(seed);
    games += kGamesPerRound;
    seed += kGamesPerRound;
  }
  report(state, static_cast<double>(games), static_cast<double>(frames), 1);
}
BENCHMARK(BM_WholeGamesOnOneCore)->Unit(benchmark::kMillisecond)->UseRealTime();

// The cores this process may run on, in number order.
std::vector<int> allowedCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> out;
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &set)) out.push_back(c);
  return out;
}

void pinTo(int core) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(core, &set);
  sched_setaffinity(0, sizeof set, &set);
}

// The same round on several cores at once: a process for each, each on a core of its own (of
// those the benchmark may use) and with its own folder. Each plays the same seeds: the games'
// lengths differ by seed, so rounds of different seeds would time the longest round, not the
// cores. The time is the wall time until the last one is done.
void BM_WholeGamesOnSeveralCores(benchmark::State& state) {
  const int cores = static_cast<int>(state.range(0));
  const std::vector<int> allowed = allowedCores();
  if (static_cast<int>(allowed.size()) < cores) {
    state.SkipWithError("fewer cores allowed than players");
    return;
  }
  uint64_t games = 0;
  uint32_t seed = 1;
  // Each process also times its own round: the wall time waits for the last one, which a core
  // slower than the others or one started later makes longer for all.
  double ownSeconds = 0;
  for (auto _ : state) {
    std::vector<std::pair<pid_t, int>> children;  // each with the pipe its time comes back by
    for (int c = 0; c < cores; ++c) {
      int fds[2];
      if (pipe(fds) != 0) {
        state.SkipWithError("pipe failed");
        break;
      }
      const pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        pinTo(allowed[static_cast<size_t>(c)]);
        const auto start = std::chrono::steady_clock::now();
        playRound(seed);
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool told = write(fds[1], &took, sizeof took) == static_cast<ssize_t>(sizeof took);
        _exit(told ? 0 : 1);
      }
      close(fds[1]);
      if (pid < 0) {
        close(fds[0]);
        state.SkipWithError("fork failed");
        break;
      }
      children.emplace_back(pid, fds[0]);
    }
    for (auto [pid, fd] : children) {
      double took = 0;
      const bool heard = read(fd, &took, sizeof took) == static_cast<ssize_t>(sizeof took);
      close(fd);
      int status = 0;
      waitpid(pid, &status, 0);
      if (!heard || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        state.SkipWithError("a player failed");
      ownSeconds += took;
    }
    games += static_cast<uint64_t>(cores * kGamesPerRound);
    seed += static_cast<uint32_t>(kGamesPerRound);
  }
  state.counters["games_per_second"] =
      benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  state.counters["games_per_second_per_core"] =
      benchmark::Counter(static_cast<double>(games) / cores, benchmark::Counter::kIsRate);
  // The games a process plays in a second of its own round, over all of them.
  if (ownSeconds > 0) state.counters["games_per_own_second_a_core"] = games / ownSeconds;
}
BENCHMARK(BM_WholeGamesOnSeveralCores)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
