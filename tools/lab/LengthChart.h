#pragma once

// How long the games were, in goat moves: a panel per goat player, a box plot per tiger level over
// all tiger counts together, and the cap marked.

#include <string>
#include <vector>

#include "tools/lab/Plan.h"
#include "tools/lab/Runner.h"

namespace tg::lab {

std::string lengthChart(const Plan& plan, const std::vector<GameResult>& results);

// The q-quantile (0 to 1) of sorted values, between neighbours where it falls between them.
double quantile(const std::vector<int>& sorted, double q);

}  // namespace tg::lab
