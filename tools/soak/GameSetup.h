#pragma once

// How one seeded game of the soak is played, all drawn from its seed: the tigers and their level,
// the speed, the frame duration, the goats' player and how the game is left.

#include <cstdint>
#include <string>

#include "engine/Players.h"
#include "shell/GameSpeed.h"

namespace tg::soak {

enum class Goats : uint8_t { RandomTaps, Careful, Search };
// PlayAgain and Back after the end; Restart and Close in the middle of the game (Close drops the
// application without leaving the scene, so that game is no attempt).
enum class Ending : uint8_t { PlayAgain, Back, Restart, Close };

struct GameSetup {
  uint32_t seed = 1;
  int tigers = 1;
  engine::TigerLevel level = engine::TigerLevel::Classic;
  Speed speed = Speed::Fast;
  double dt = 0.25;
  Goats goats = Goats::RandomTaps;
  Ending ending = Ending::PlayAgain;
  // For Restart and Close: the goat move after which the game is left.
  int leaveAfter = 0;
};

GameSetup setupOf(uint32_t seed);
std::string describe(const GameSetup& s);

}  // namespace tg::soak
