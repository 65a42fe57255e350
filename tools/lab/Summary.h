#pragma once

// What the games of one pairing came to, and the same for a group of pairings.

#include <cstdint>
#include <vector>

#include "tools/lab/Plan.h"
#include "tools/lab/Runner.h"

namespace tg::lab {

struct Tally {
  int games = 0;
  int tigersWin = 0, goatsWin = 0, capped = 0, stuck = 0;
  int64_t goatMoves = 0;  // all games together
  int repeated3 = 0;      // games in which a position came a third time
  int64_t tigerNanos = 0, tigerMoves = 0, slowestTigerNanos = 0;

  void add(const engine::GameRecord& r);
  void add(const Tally& other);
  // A count as a percentage of the games (0 without games).
  double pct(int count) const { return games > 0 ? 100.0 * count / games : 0.0; }
  double meanGoatMoves() const { return games > 0 ? static_cast<double>(goatMoves) / games : 0.0; }
  // Milliseconds per tiger move, over all moves, and of the slowest.
  double tigerMsMean() const { return tigerMoves > 0 ? 1e-6 * tigerNanos / tigerMoves : 0.0; }
  double tigerMsMax() const { return 1e-6 * slowestTigerNanos; }
};

// A tally per pairing, in the plan's order.
std::vector<Tally> tallyPairings(const Plan& plan, const std::vector<GameResult>& results);

// The results of the games of one pairing.
inline const GameResult* gamesOf(const Plan& plan, const std::vector<GameResult>& results,
                                 size_t pairing) {
  return results.data() + pairing * static_cast<size_t>(plan.games());
}

}  // namespace tg::lab
