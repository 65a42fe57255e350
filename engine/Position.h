#pragma once

// A position of the game at turn level: the goats standing on each point, the tigers in the order
// the game created them with their trapped tags, whose turn it is, and how the game has ended.
// It is a few machine words, copied to play a move on a copy.

#include <array>
#include <cstdint>

#include "engine/Geometry.h"

namespace tg::engine {

enum class Side : uint8_t { Goats, Tigers };

// The end of a game. Both may be set: the game tests both outcomes after each move.
enum Result : uint8_t { kPlaying = 0, kGoatsWin = 1, kTigersWin = 2 };

constexpr int kMaxTigers = 5;

struct Position {
  std::array<uint8_t, kPoints> goats{};  // goats standing on each point
  std::array<int8_t, kMaxTigers> tigerAt{kNone, kNone, kNone, kNone, kNone};
  uint8_t tigers = 0;     // how many tigers play
  uint8_t trapped = 0;    // bit i: tiger i is trapped
  uint8_t goatsLeft = 0;  // goats on the board
  uint8_t result = kPlaying;
  Side toMove = Side::Goats;
  uint16_t goatMoves = 0;  // the goats' moves so far, as the game screen counts them
  uint32_t goatMask = 0;   // points with at least one goat
  uint32_t tigerMask = 0;  // points with a tiger

  uint32_t occupied() const { return goatMask | tigerMask; }
  uint32_t emptyPoints() const { return kAllPoints & ~occupied(); }
  bool over() const { return result != kPlaying; }
  bool isTrapped(int tiger) const { return (trapped >> tiger) & 1u; }
  // Tigers that are not trapped, as a mask of tiger numbers.
  uint8_t freeTigers() const { return static_cast<uint8_t>(((1u << tigers) - 1) & ~trapped); }
  int freeTigerCount() const { return bitCount(freeTigers()); }
  // Every point of the tiger's room is taken.
  bool roomFull(int tiger) const {
    return (kLines.room[static_cast<size_t>(tigerAt[static_cast<size_t>(tiger)])] & ~occupied()) ==
           0;
  }
  // The tiger standing on a point, or -1.
  int tigerOn(int point) const;
  // A number that differs, all but surely, between positions that differ in anything but the
  // count of moves and the tigers' numbering.
  uint64_t key() const;

  bool operator==(const Position&) const = default;
};

// The opening for 1 to 5 tigers: the goats in four stacks beside the centre, the tigers on their
// starting points, the goats to move.
Position opening(int tigers);

}  // namespace tg::engine
