#pragma once

// The lab's table for the README: a row per goat player and tiger level, a column per tiger count
// with the tigers' win rate and, small, the games that reached the cap; then the tigers' time per
// move over all tiger counts, mean and worst.

#include <string>
#include <vector>

#include "tools/lab/Plan.h"
#include "tools/lab/Summary.h"

namespace tg::lab {

std::string markdownTable(const Plan& plan, const std::vector<Tally>& tallies);

// A percentage with at most one decimal: "62%", "62.5%", and ">99.9%" for 99.98.
std::string percent(double value);

}  // namespace tg::lab
