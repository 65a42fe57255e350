#pragma once

// Plays every game of a plan on a number of threads, each game with players of its own.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Match.h"
#include "tools/lab/Plan.h"

namespace tg::lab {

// One game of the plan as it was played.
struct GameResult {
  uint64_t seed = 0;
  engine::GameRecord record;
};

// The results in the plan's order, pairing by pairing, then game by game. `progress` is called
// on the calling thread with the number of games done, about 10 times a second and once at the
// end, while the threads play.
std::vector<GameResult> playPlan(const Plan& plan, int jobs,
                                 const std::function<void(int64_t done)>& progress = {});

// One game of the plan: the pairing's players made from the game's seed.
GameResult playOne(const Plan& plan, const Pairing& pairing, int game);

}  // namespace tg::lab
