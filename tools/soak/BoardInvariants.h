#pragma once

// What must hold on the game scene's board after every frame, checked from outside the game's
// components: the point counts against the pieces standing there, the trapped tags and tints, and
// the goats-left text.

#include <string>

namespace tg {

class World;

namespace soak {

class BoardInvariants {
 public:
  // The first broken rule of the board as it stands, or "" when all hold. `atRest` says the
  // end-of-move checks of the last move have run, so every tiger's trapped tag must agree with
  // its room. A world without a game scene passes.
  static std::string check(const World& world, bool atRest);
  // True when the goats may move and no move is under way (a goat may be picked up): the checks
  // of the last move are done.
  static bool atRest(const World& world);
};

}  // namespace soak
}  // namespace tg
