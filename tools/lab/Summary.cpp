/*
 * Folds game records into running totals, one Tally per pairing. Each field is either a sum or a
 * maximum, so tallies of separate groups can be merged in any order.
 */
#include "tools/lab/Summary.h"

#include <algorithm>

namespace tg::lab {

void Tally::add(const engine::GameRecord& r) {
  ++games;
  switch (r.outcome) {
    case engine::Outcome::TigersWin:
      ++tigersWin;
      break;
    case engine::Outcome::GoatsWin:
      ++goatsWin;
      break;
    case engine::Outcome::Capped:
      ++capped;
      break;
    case engine::Outcome::Stuck:
      ++stuck;
      break;
  }
  goatMoves += r.goatMoves;
  if (r.mostRepeats >= 3) ++repeated3;
  tigerNanos += r.tigerNanos;
  tigerMoves += r.tigerMoves;
  slowestTigerNanos = std::max(slowestTigerNanos, r.slowestTigerNanos);
}

void Tally::add(const Tally& o) {
  games += o.games;
  tigersWin += o.tigersWin;
  goatsWin += o.goatsWin;
  capped += o.capped;
  stuck += o.stuck;
  goatMoves += o.goatMoves;
  repeated3 += o.repeated3;
  tigerNanos += o.tigerNanos;
  tigerMoves += o.tigerMoves;
  slowestTigerNanos = std::max(slowestTigerNanos, o.slowestTigerNanos);
}

std::vector<Tally> tallyPairings(const Plan& plan, const std::vector<GameResult>& results) {
  std::vector<Tally> tallies(plan.pairings().size());
  for (size_t i = 0; i < tallies.size(); ++i) {
    // The results lie pairing after pairing: with 100 games each, pairing 2 starts at index 200.
    // `results` must therefore hold every game of the plan, in the plan's order.
    const GameResult* games = gamesOf(plan, results, i);
    for (int g = 0; g < plan.games(); ++g) tallies[i].add(games[g].record);
  }
  return tallies;
}

}  // namespace tg::lab
