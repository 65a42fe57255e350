#pragma once

// One whole game between two players on the turn-level model, and what the balance lab keeps of
// it.

#include <cstdint>

#include "engine/Players.h"

namespace tg::engine {

enum class Outcome : uint8_t { GoatsWin, TigersWin, Capped, Stuck };
const char* outcomeName(Outcome o);  // "goats", "tigers", "capped", "stuck"

struct GameRecord {
  Outcome outcome = Outcome::Capped;
  int goatMoves = 0;  // as the game screen counts them
  int plies = 0;      // moves and passes of both sides
  int goatsTaken = 0;
  int mostRepeats = 1;     // the most times one position came up
  int64_t tigerNanos = 0;  // the tigers' time to choose, all moves
  int64_t slowestTigerNanos = 0;
  int tigerMoves = 0;
};

// Plays from the opening for `tigers` tigers until the game ends, `goatMoveCap` goat moves have
// been made, or neither side can move.
GameRecord playGame(int tigers, Player& goats, Player& tigerPlayer, int goatMoveCap = 300);

}  // namespace tg::engine
