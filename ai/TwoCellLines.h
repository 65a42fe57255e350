#pragma once

#include <array>

#include "board/Board.h"

namespace tg {

// One line from a centre: slot 0 the point one step away, slot 1 the point two steps away; a slot
// off the board (or a diagonal of a centre without diagonals) holds no point.
struct Line {
  std::array<ObjectRef, 2> slots{};
};

// The eight lines around one centre.
struct TwoCellLines {
  std::array<Line, 8> lines{};
  const Line& operator[](Direction d) const { return lines[static_cast<size_t>(d)]; }
  Line& operator[](Direction d) { return lines[static_cast<size_t>(d)]; }
};

// The lines around `centre`, read from the grid; a centre that the grid does not hold is scanned
// from row 0, column 0 with its own label deciding the diagonals.
TwoCellLines FindTwoCellLines(ObjectRef centre, const Grid& GridMatrix);
// A tiger on the centre could jump over the goat in slot 0 into slot 1. Inline: the tigers' turn
// asks it of every line around every tiger and every point a tiger could step to.
inline bool IsCaptureLine(const Line& line) {
  const Adjacents* over = cellOf(line.slots[0]);
  if (!over || over->GoatCount < 1) return false;
  const Adjacents* land = cellOf(line.slots[1]);
  return land && land->GoatCount == 0 && land->TigerCount == 0;
}
// A piece on the centre could step into slot 0.
inline bool IsFreeStep(const Line& line) {
  const Adjacents* to = cellOf(line.slots[0]);
  return to && to->GoatCount == 0 && to->TigerCount == 0;
}

}  // namespace tg
