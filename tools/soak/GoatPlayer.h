#pragma once

// The goats of a soak game: the points to tap for their move, chosen on the turn-level model of
// the board. The random player taps a few points at random first, as a restless player does.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/Players.h"
#include "tools/soak/GameSetup.h"

namespace tg::soak {

class GoatPlayer {
 public:
  GoatPlayer(Goats kind, uint32_t seed);

  // The points (row * 5 + column) to tap, in order, for the goats' move in `p`.
  std::vector<int> taps(const engine::Position& p);
  // A point to tap now and then while the tigers move, or -1: such taps must change nothing.
  int strayTap();
  // True for about one call in `n`.
  bool chance(unsigned n) { return pick_() % n == 0; }

 private:
  Goats kind_;
  std::mt19937 pick_;
  std::unique_ptr<engine::Player> player_;
  std::vector<uint64_t> history_;
};

}  // namespace tg::soak
