#pragma once

// The lab's tables for other programs: one row per game, and one row per pairing.

#include <string>
#include <vector>

#include "tools/lab/Plan.h"
#include "tools/lab/Runner.h"
#include "tools/lab/Summary.h"

namespace tg::lab {

// tigers,goats,level,game,seed,outcome,goat_moves,plies,goats_taken,most_repeats,tiger_ms_mean,
// tiger_ms_max: a header, then the games in the plan's order.
std::string resultsCsv(const Plan& plan, const std::vector<GameResult>& results);

// tigers,goats,level,games,tigers_win_pct,goats_win_pct,capped_pct,stuck_pct,mean_goat_moves,
// repeated3_pct,tiger_ms_mean,tiger_ms_max: a header, then the pairings in the plan's order.
std::string summaryCsv(const Plan& plan, const std::vector<Tally>& tallies);

}  // namespace tg::lab
