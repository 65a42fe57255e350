/*
 * Builds the two tables as strings, walking the plan's pairings by index and starting each row
 * with the same three pairing columns. The game table takes each pairing's run of results from the
 * flat list, while the summary reads the tally at the same index. Both therefore need their data
 * in the plan's order.
 */
#include "tools/lab/Csv.h"

#include "tools/lab/Numbers.h"

namespace tg::lab {

namespace {

// Milliseconds to the nanosecond, which the fastest tigers need.
std::string ms(double value) {
  return fixed(value, 6);
}

// Fields go in without quotes, so a comma inside one would shift the columns after it.
std::string pairingColumns(const Pairing& p) {
  return std::to_string(p.tigers) + "," + p.goats.name() + "," + levelKey(p.level);
}

}  // namespace

std::string resultsCsv(const Plan& plan, const std::vector<GameResult>& results) {
  std::string out =
      "tigers,goats,level,game,seed,outcome,goat_moves,plies,goats_taken,most_repeats,"
      "tiger_ms_mean,tiger_ms_max\n";
  for (size_t i = 0; i < plan.pairings().size(); ++i) {
    const std::string pairing = pairingColumns(plan.pairings()[i]);
    const GameResult* games = gamesOf(plan, results, i);
    for (int g = 0; g < plan.games(); ++g) {
      const engine::GameRecord& r = games[g].record;
      // A game can end before a tiger has moved, and then the mean is 0 instead of a division by
      // zero. Otherwise 3,000,000 ns over 2 moves give 1.5 ms.
      const double mean = r.tigerMoves > 0 ? 1e-6 * r.tigerNanos / r.tigerMoves : 0.0;
      out += pairing + "," + std::to_string(g) + "," + std::to_string(games[g].seed) + "," +
             engine::outcomeName(r.outcome) + "," + std::to_string(r.goatMoves) + "," +
             std::to_string(r.plies) + "," + std::to_string(r.goatsTaken) + "," +
             std::to_string(r.mostRepeats) + "," + ms(mean) + "," + ms(1e-6 * r.slowestTigerNanos) +
             "\n";
    }
  }
  return out;
}

std::string summaryCsv(const Plan& plan, const std::vector<Tally>& tallies) {
  std::string out =
      "tigers,goats,level,games,tigers_win_pct,goats_win_pct,capped_pct,stuck_pct,"
      "mean_goat_moves,repeated3_pct,tiger_ms_mean,tiger_ms_max\n";
  for (size_t i = 0; i < plan.pairings().size(); ++i) {
    // Needs one tally per pairing; the index is not checked.
    const Tally& t = tallies[i];
    out += pairingColumns(plan.pairings()[i]) + "," + std::to_string(t.games) + "," +
           fixed(t.pct(t.tigersWin), 2) + "," + fixed(t.pct(t.goatsWin), 2) + "," +
           fixed(t.pct(t.capped), 2) + "," + fixed(t.pct(t.stuck), 2) + "," +
           fixed(t.meanGoatMoves(), 2) + "," + fixed(t.pct(t.repeated3), 2) + "," +
           ms(t.tigerMsMean()) + "," + ms(t.tigerMsMax()) + "\n";
  }
  return out;
}

}  // namespace tg::lab
