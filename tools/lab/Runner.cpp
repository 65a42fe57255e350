/*
 * Plays a plan's games on several threads and returns the results in the plan's order. The threads
 * draw running numbers from a shared counter, turn each into a pairing and a game, and write into
 * that game's own slot. The calling thread meanwhile waits, reports progress and finally joins
 * them. Which thread plays a game, and when, affects neither its seed nor its slot.
 */
#include "tools/lab/Runner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <thread>

namespace tg::lab {

namespace {

// A rough cost of one game of a pairing, to hand out the slowest pairings first so that no thread
// is left alone with a long one at the end. It orders the work only, never the results.
double costOf(const Pairing& p) {
  double tigers = 1;
  if (p.level == engine::TigerLevel::Strong) tigers = 2'000;
  if (p.level == engine::TigerLevel::Master) tigers = 40'000;
  double goats = p.goats.kind() == GoatPlayer::Kind::Careful ? 3 : 1;
  // Four times the cost per further ply: depth 4 gives 6400, between the strong and the master
  // tigers.
  if (p.goats.searches()) goats = 100.0 * (1 << (2 * (p.goats.depth() - 1)));
  return tigers + goats;
}

}  // namespace

GameResult playOne(const Plan& plan, const Pairing& pairing, int game) {
  GameResult result;
  result.seed = plan.gameSeed(pairing, game);
  // Both players are made anew for each game, so no state passes from one game to the next on a
  // thread.
  auto goats = pairing.goats.make(static_cast<uint32_t>(result.seed));
  auto tigers = engine::makeTigers(pairing.level, static_cast<uint32_t>(result.seed >> 32));
  result.record = engine::playGame(pairing.tigers, *goats, *tigers, plan.goatMoveCap());
  return result;
}

std::vector<GameResult> playPlan(const Plan& plan, int jobs,
                                 const std::function<void(int64_t done)>& progress) {
  const int64_t total = plan.totalGames();
  const int64_t games = plan.games();
  // Full size from the start: the threads write different elements without a lock, which holds
  // only while the vector is not resized.
  std::vector<GameResult> results(static_cast<size_t>(total));
  std::vector<size_t> order(plan.pairings().size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return costOf(plan.pairings()[a]) > costOf(plan.pairings()[b]);
  });

  std::atomic<int64_t> next{0}, done{0};
  std::mutex mutex;
  std::condition_variable finished;
  auto work = [&] {
    // Relaxed order is enough, as the counter only has to give each number out once. With 200
    // games a pairing, 450 means game 50 of the third pairing in `order`.
    for (int64_t k; (k = next.fetch_add(1, std::memory_order_relaxed)) < total;) {
      const size_t pairing = order[static_cast<size_t>(k / games)];
      const int game = static_cast<int>(k % games);
      results[pairing * static_cast<size_t>(games) + static_cast<size_t>(game)] =
          playOne(plan, plan.pairings()[pairing], game);
      // Only the thread that ends the last game wakes the waiter. Taking the mutex keeps the
      // signal from falling between the waiter's test and its sleep.
      if (done.fetch_add(1, std::memory_order_acq_rel) + 1 == total) {
        std::lock_guard<std::mutex> lock(mutex);
        finished.notify_all();
      }
    }
  };
  // No more threads than games, and at least one, even for an empty plan.
  const int64_t threads = std::clamp<int64_t>(jobs, 1, std::max<int64_t>(total, 1));
  std::vector<std::thread> pool;
  for (int64_t i = 0; i < threads; ++i) pool.emplace_back(work);
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      // Wakes when all is done, or after 100 ms to report progress.
      if (finished.wait_for(lock, std::chrono::milliseconds(100),
                            [&] { return done.load(std::memory_order_acquire) == total; }))
        break;
    }
    // Called on the caller's thread with the mutex released, so a slow callback does not hold up
    // the last worker.
    if (progress) progress(done.load(std::memory_order_acquire));
  }
  // The threads use this function's locals by reference, so they must have ended before it
  // returns.
  for (std::thread& t : pool) t.join();
  if (progress) progress(total);
  return results;
}

}  // namespace tg::lab
