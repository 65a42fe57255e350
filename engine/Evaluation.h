#pragma once

// How good a position is for the tigers, in points: a goat taken is worth 100. Also counted: the
// tigers' room to move, the goats they can take next, trapped tigers and free tigers close to a
// trap. A won game is worth kWin, less the plies it took, so the nearer win is the better.

#include "engine/Position.h"

namespace tg::engine {

constexpr int kWin = 100000;
// Scores beyond this are wins or losses found by the search.
constexpr int kWinFloor = kWin - 1000;

// The tigers' score of a position that is not over.
int evaluateForTigers(const Position& p);

}  // namespace tg::engine
