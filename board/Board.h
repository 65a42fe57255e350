#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace tg {

// The 25 board points, indexed [row][column], row 0 at the top and column 0 at the left.
using Grid = std::array<std::array<ObjectRef, 5>, 5>;

// One step in each of the eight directions of the board's lines, as (row, column).
enum class Direction {
  DiagonalTopLeft,
  DiagonalTopRight,
  DiagonalBottomLeft,
  DiagonalBottomRight,
  VerticalTop,
  VerticalBottom,
  HorizontalLeft,
  HorizontalRight,
};
struct Step {
  int row;
  int col;
};
constexpr Step stepOf(Direction d) {
  switch (d) {
    case Direction::DiagonalTopLeft:
      return {-1, -1};
    case Direction::DiagonalTopRight:
      return {-1, 1};
    case Direction::DiagonalBottomLeft:
      return {1, -1};
    case Direction::DiagonalBottomRight:
      return {1, 1};
    case Direction::VerticalTop:
      return {-1, 0};
    case Direction::VerticalBottom:
      return {1, 0};
    case Direction::HorizontalLeft:
      return {0, -1};
    case Direction::HorizontalRight:
      return {0, 1};
  }
  return {0, 0};
}
constexpr bool isDiagonal(Direction d) {
  return d == Direction::DiagonalTopLeft || d == Direction::DiagonalTopRight ||
         d == Direction::DiagonalBottomLeft || d == Direction::DiagonalBottomRight;
}

// The board's step is told that a point's count of pieces has moved (the step rests between such
// changes and those of what is shown and of the game's state).
void pointCountMoved();

// How many pieces of a kind stand on a point: reads and writes like a plain number, counts each
// change in `watchedChanges`, and tells the board's step of it.
class PieceCount {
 public:
  PieceCount(int32_t v = 0) : v_(v) {}
  PieceCount(const PieceCount&) = default;
  PieceCount& operator=(const PieceCount& o) { return *this = static_cast<int32_t>(o); }
  PieceCount& operator=(int32_t v) {
    if (static_cast<int32_t>(v_) == v) return *this;
    v_ = v;
    pointCountMoved();
    return *this;
  }
  PieceCount& operator+=(int32_t d) { return *this = static_cast<int32_t>(v_ + d); }
  PieceCount& operator-=(int32_t d) { return *this = static_cast<int32_t>(v_ - d); }
  operator int32_t() const { return v_; }

 private:
  Watched<int32_t> v_;
};

// The record on each board point: where its lines lead, and how many pieces stand on it.
class Adjacents : public ComponentOf<Adjacents> {
 public:
  // The points reachable along a line within two steps; built once per game.
  std::vector<ObjectRef> AdjacentsCells;
  // Watched, so that a phase that reads the board knows when a count may have changed.
  PieceCount GoatCount = 0;
  PieceCount TigerCount = 0;
  bool occupied() const { return GoatCount > 0 || TigerCount > 0; }
  bool empty() const { return GoatCount == 0 && TigerCount == 0; }
  // True when every point of AdjacentsCells holds a piece. Each point's record is kept, and found
  // again only when the point is another or had none; the check reads the points in turn and ends
  // at the first empty one.
  bool roomFull() const;

 private:
  // A copy finds its own points' records anew.
  struct KeptRoom {
    KeptRoom() = default;
    KeptRoom(const KeptRoom&) {}
    KeptRoom& operator=(const KeptRoom&) {
      points.clear();
      cells.clear();
      return *this;
    }
    // The points as last found, and their records.
    std::vector<ObjectRef> points;
    std::vector<const Adjacents*> cells;
  };
  mutable KeptRoom room_;
};

// The record on every piece: the board point it stands on.
class GoatCellInfo : public ComponentOf<GoatCellInfo> {
 public:
  ObjectRef CurrentCell;
};

// A board point's label: its name read as a decimal integer (0 when it is not one).
int32_t labelOf(const GameObject& point);
// A point has diagonal lines when its label is odd.
inline bool hasDiagonals(const GameObject& point) {
  return (labelOf(point) & 1) != 0;
}
// The number shown in a text field (0 when it is not a decimal integer).
int32_t readInt(const std::string& text);
// Adds with 32-bit two's-complement wrap-around, without signed overflow.
inline int32_t wrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
// The Adjacents record of a point, or nullptr.
inline Adjacents* cellOf(ObjectRef point) {
  GameObject* o = point.get();
  return o ? o->get<Adjacents>() : nullptr;
}
// The point a piece stands on.
inline ObjectRef currentCellOf(ObjectRef piece) {
  GameObject* o = piece.get();
  GoatCellInfo* info = o ? o->get<GoatCellInfo>() : nullptr;
  return info ? info->CurrentCell : ObjectRef{};
}

}  // namespace tg
