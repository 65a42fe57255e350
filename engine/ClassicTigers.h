#pragma once

// The game's own tigers on the turn-level model: each free tiger, in the order of creation, finds
// at most one capture, else one fork (a step to a point from which it could capture), else one
// plain step, each in its own order of directions; then a random tiger among those with a capture
// moves, else among those with a fork, else among those with a step. The same random numbers
// give the same moves as the game.

#include "engine/Rules.h"
#include "platform/Random.h"

namespace tg::engine {

// The tigers' move, or a pass when no free tiger can move. The tigers must be to move.
Move classicTigerMove(const Position& p, Random& random);

}  // namespace tg::engine
