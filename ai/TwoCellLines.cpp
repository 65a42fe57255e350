#include "ai/TwoCellLines.h"

#include <array>

namespace tg {

namespace {

// A point by row and column; a row of -1 is off the board.
struct Cell {
  int8_t row;
  int8_t col;
};
// For every point and direction, the points one and two steps along the line; once a line has
// left the board, it holds nothing beyond.
using LineTable = std::array<std::array<std::array<std::array<Cell, 2>, 8>, 5>, 5>;

constexpr LineTable makeLineTable() {
  LineTable table{};
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col)
      for (size_t d = 0; d < 8; ++d) {
        const Step s = stepOf(static_cast<Direction>(d));
        table[row][col][d] = {Cell{-1, -1}, Cell{-1, -1}};
        for (int k = 1; k <= 2; ++k) {
          const int r = row + s.row * k, c = col + s.col * k;
          if (r < 0 || r > 4 || c < 0 || c > 4) break;
          table[row][col][d][k - 1] = {static_cast<int8_t>(r), static_cast<int8_t>(c)};
        }
      }
  return table;
}

constexpr LineTable kLines = makeLineTable();

// The row and column of the live centre in the grid, or row 0, column 0 when it holds none. The
// centre is alive, so a point of the grid equals it only as the same object.
Cell placeOf(ObjectRef centre, const Grid& GridMatrix) {
  for (size_t r = 0; r < 5; ++r)
    for (size_t c = 0; c < 5; ++c)
      if (GridMatrix[r][c].sameTarget(centre))
        return {static_cast<int8_t>(r), static_cast<int8_t>(c)};
  return {0, 0};
}

}  // namespace

TwoCellLines FindTwoCellLines(ObjectRef centre, const Grid& GridMatrix) {
  TwoCellLines out;
  const GameObject* c = centre.get();
  if (!c) return out;
  const bool diagonals = hasDiagonals(*c);
  const Cell at = placeOf(centre, GridMatrix);
  const auto& lines = kLines[static_cast<size_t>(at.row)][static_cast<size_t>(at.col)];
  for (size_t d = 0; d < 8; ++d) {
    if (isDiagonal(static_cast<Direction>(d)) && !diagonals) continue;
    for (size_t k = 0; k < 2; ++k) {
      const Cell to = lines[d][k];
      if (to.row < 0) break;
      out.lines[d].slots[k] = GridMatrix[static_cast<size_t>(to.row)][static_cast<size_t>(to.col)];
    }
  }
  return out;
}

}  // namespace tg
