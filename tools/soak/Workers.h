#pragma once

// The soak over every core: the game's statics and its current world are one per process, so
// each worker is a process of its own (forked before anything of the game exists) that plays the
// seeds given to it and reports each game on a pipe.

#include <cstdint>
#include <functional>
#include <string>

namespace tg::soak {

struct SoakOptions {
  uint64_t games = 100'000;
  uint32_t firstSeed = 1;
  int workers = 1;
  uint64_t reportEvery = 1000;
  // The records live in folders under this one.
  std::string folder;
};

struct SoakTotals {
  uint64_t games = 0, frames = 0;
  uint64_t goatWins = 0, tigerWins = 0, draws = 0, left = 0, stuck = 0, longGames = 0;
  uint64_t failures = 0;
  double seconds = 0;
};

// Plays games firstSeed .. firstSeed + games - 1, seed k on worker (k - firstSeed) % workers,
// writing a line to `out` every reportEvery games; stops every worker at the first failure, which
// goes to `out` too.
SoakTotals runSoak(const SoakOptions& options, const std::function<void(const std::string&)>& out);

}  // namespace tg::soak
