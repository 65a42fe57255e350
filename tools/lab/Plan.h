#pragma once

// What a run of the lab plays: every pairing of a tiger count, a goat player and a tiger level,
// each for the same number of games, and the seed of every game.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Players.h"
#include "tools/lab/GoatPlayer.h"

namespace tg::lab {

// The lab's name of a level, as the command line and the files spell it: "classic".
std::string levelKey(engine::TigerLevel level);

struct Pairing {
  int tigers = 1;
  GoatPlayer goats = GoatPlayer::random();
  engine::TigerLevel level = engine::TigerLevel::Classic;
};

class Plan {
 public:
  // The pairings of every tiger count, goat player and level given, in a fixed order whatever the
  // order given: tiger counts up, then goat players and levels weakest first; repeats go.
  Plan(std::vector<int> tigers, std::vector<GoatPlayer> goats,
       std::vector<engine::TigerLevel> levels, int games, int goatMoveCap, uint32_t seed);

  const std::vector<Pairing>& pairings() const { return pairings_; }
  const std::vector<int>& tigerCounts() const { return tigers_; }
  const std::vector<GoatPlayer>& goatPlayers() const { return goats_; }
  const std::vector<engine::TigerLevel>& levels() const { return levels_; }
  int games() const { return games_; }
  int goatMoveCap() const { return cap_; }
  uint32_t seed() const { return seed_; }
  int64_t totalGames() const { return static_cast<int64_t>(pairings_.size()) * games_; }
  // The place in pairings() of a pairing of the plan's tiger counts, goat players and levels.
  size_t indexOf(int tigers, const GoatPlayer& goats, engine::TigerLevel level) const;

  // The game's seed, from the run's seed, the pairing and the game's number alone: a game plays
  // the same whatever else the run holds and however many threads play it. The goats take its
  // low 32 bits, the tigers its high 32 bits.
  uint64_t gameSeed(const Pairing& pairing, int game) const;

 private:
  std::vector<int> tigers_;
  std::vector<GoatPlayer> goats_;
  std::vector<engine::TigerLevel> levels_;
  std::vector<Pairing> pairings_;
  int games_;
  int cap_;
  uint32_t seed_;
};

}  // namespace tg::lab
