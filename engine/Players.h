#pragma once

// The players of a side, for the game's tiger levels, the goats' hint and the balance lab. Each
// chooses a move for the side to move of a position that is not over (a pass when it has none),
// knowing the keys of the game's earlier positions.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Rules.h"
#include "engine/Search.h"
#include "platform/Random.h"

namespace tg::engine {

class Player {
 public:
  virtual ~Player() = default;
  virtual Move choose(const Position& p, const std::vector<uint64_t>& history) = 0;
  virtual std::string name() const = 0;
};

// The tigers' levels, weakest first. Classic is the game's own tigers.
enum class TigerLevel : uint8_t { Beginner, Classic, Strong, Master };
constexpr TigerLevel kTigerLevels[] = {TigerLevel::Beginner, TigerLevel::Classic,
                                       TigerLevel::Strong, TigerLevel::Master};
// "Beginner", "Classic", "Strong", "Master".
const char* levelName(TigerLevel level);
// The text with its ASCII letters in lower case: names are read in any case.
std::string lowerCase(std::string text);
// The level of that name (any case), or false.
bool levelFromName(const std::string& name, TigerLevel& level);
// How far the searching levels look, and how they weigh what they see.
SearchLimits searchLimitsOf(TigerLevel level);
Weights weightsOf(TigerLevel level);
// The plain search goats' weights: goats taken and the tigers' room to move, nothing else.
constexpr Weights kPlainWeights{
    .tigerMove = 6, .threat = 0, .trappedTiger = 0, .cramped = {0, 0, 0}};

// The Beginner's tigers: they take a goat only now and then, and otherwise step where they
// threaten nothing, preferring the points with the least room.
Move beginnerTigerMove(const Position& p, Random& random);

std::unique_ptr<Player> makeTigers(TigerLevel level, uint32_t seed);
// Goats that move at random.
std::unique_ptr<Player> makeRandomGoats(uint32_t seed);
// Goats that never leave a goat to be taken when some move avoids it; of the safe moves they
// take one that traps a tiger, else one that leaves the tigers the fewest moves.
std::unique_ptr<Player> makeCarefulGoats(uint32_t seed);
// Goats that search this many plies with a plain judgement of where their lines end (goats taken
// and the tigers' room to move), choosing between equal moves by the seed.
std::unique_ptr<Player> makeSearchGoats(int depth, uint32_t seed);
// Goats that search as deep but judge positions as the searching tigers do (threats, traps and
// cramped tigers too), as the goats' hint does: the strongest goats of the lab.
std::unique_ptr<Player> makeExpertGoats(int depth, uint32_t seed);

// The goat moves after which no tiger can take a goat at once.
int safeGoatMoves(const Position& p, Move* out);

}  // namespace tg::engine
