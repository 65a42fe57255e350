#pragma once

// How good a position is for the tigers, in points: a goat taken is worth 100. Also counted: the
// tigers' room to move, the goats they can take next, trapped tigers and free tigers close to a
// trap. A won game is worth kWin, less the plies it took, so the nearer win is the better.

#include <array>

#include "engine/Position.h"

namespace tg::engine {

constexpr int kWin = 100000;
// Scores beyond this are wins or losses found by the search.
constexpr int kWinFloor = kWin - 1000;

// What each feature of a position is worth to the tigers, a goat taken being 100. Each player
// that searches weighs them its own way.
struct Weights {
  int tigerMove = 6;                      // a move a free tiger could make
  int threat = 30;                        // a goat that a tiger could take next
  int trappedTiger = 250;                 // a trapped tiger, against them
  std::array<int, 3> cramped{45, 20, 6};  // a free tiger with 0, 1 or 2 empty points in its room
};

// The tigers' score of a position that is not over.
int evaluateForTigers(const Position& p, const Weights& w = {});

}  // namespace tg::engine
