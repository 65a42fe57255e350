#pragma once

// The rules at turn level, as the game plays them: the goats step along a line to an empty point;
// a free tiger steps to an empty point or jumps over a goat to the empty point behind it, taking
// the top goat of the stack it jumps. After every move the trapped tigers whose room has an empty
// point go free, then each tiger that was free when the move was made is tested for a trap and
// the game for its end, tiger by tiger: the goats win when no tiger is free, the tigers when fewer
// than 2 x (free tigers) + 3 goats are left. A side with no move passes.

#include <cstdint>

#include "engine/Position.h"

namespace tg::engine {

struct Move {
  int8_t from = kNone;   // the point the piece leaves
  int8_t to = kNone;     // the point it lands on; none for a pass
  int8_t over = kNone;   // the point of the goat a tiger takes, or none
  int8_t tiger = kNone;  // the tiger's number, for a tiger's move

  bool pass() const { return to == kNone; }
  bool capture() const { return over != kNone; }
  bool operator==(const Move&) const = default;
};

// More than either side can ever have: a move per direction of each line between two points.
constexpr int kMaxMoves = 160;

// Room for a list of moves, left unset until the list is made: an array of moves would set every
// one of them first.
class MoveRoom {
 public:
  MoveRoom() {}
  Move* moves() { return moves_; }
  Move& operator[](int i) { return moves_[i]; }
  const Move& operator[](int i) const { return moves_[i]; }

 private:
  union {
    Move moves_[kMaxMoves];
  };
};

// The goats' moves, point by point in number order, each in the order of the directions.
int goatMoves(const Position& p, Move* out);
// The free tigers' steps and captures, tiger by tiger.
int tigerMoves(const Position& p, Move* out);
// What the tigers could answer, counted without listing it: as many moves as tigerMoves gives,
// and whether one of them takes a goat.
struct TigerReplies {
  int moves = 0;
  bool capture = false;
};
TigerReplies countTigerMoves(const Position& p);
// The moves of the side to move: none once the game is over; a side that has none must pass.
int legalMoves(const Position& p, Move* out);
bool goatsCanMove(const Position& p);

// Plays a move of the side to move (or its pass) with everything that follows it until the other
// side is to move. The move must be one of legalMoves, or a pass.
void play(Position& p, const Move& m);

}  // namespace tg::engine
