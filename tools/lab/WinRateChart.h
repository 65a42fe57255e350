#pragma once

// The tigers' win rate by number of tigers: a panel per goat player, a line per tiger level.

#include <string>
#include <vector>

#include "tools/lab/Plan.h"
#include "tools/lab/Summary.h"

namespace tg::lab {

std::string winRateChart(const Plan& plan, const std::vector<Tally>& tallies);

}  // namespace tg::lab
