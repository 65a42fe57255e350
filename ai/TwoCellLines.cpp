#include "ai/TwoCellLines.h"

#include <array>
#include <string>

namespace tg {

namespace {

// A point by row and column; a row of -1 is off the board.
struct Cell {
  int8_t row;
  int8_t col;
};
// For every point, with its diagonals and without, and every direction, the points one and two
// steps along the line; once a line has left the board, or is a diagonal of a point without
// them, it holds nothing.
using PointLines = std::array<std::array<Cell, 2>, 8>;
using LineTable = std::array<std::array<std::array<PointLines, 2>, 5>, 5>;

constexpr LineTable makeLineTable() {
  LineTable table{};
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col)
      for (size_t diagonals = 0; diagonals < 2; ++diagonals)
        for (size_t d = 0; d < 8; ++d) {
          const Step s = stepOf(static_cast<Direction>(d));
          auto& line = table[row][col][diagonals][d];
          line = {Cell{-1, -1}, Cell{-1, -1}};
          if (isDiagonal(static_cast<Direction>(d)) && !diagonals) continue;
          for (int k = 1; k <= 2; ++k) {
            const int r = row + s.row * k, c = col + s.col * k;
            if (r < 0 || r > 4 || c < 0 || c > 4) break;
            line[k - 1] = {static_cast<int8_t>(r), static_cast<int8_t>(c)};
          }
        }
  return table;
}

constexpr LineTable kLines = makeLineTable();

// The row and column of the live centre in the grid, or row 0, column 0 when it holds none. The
// centre is alive, so a point of the grid equals it only as the same object.
[[gnu::noinline]] Cell searchGrid(ObjectRef centre, const Grid& GridMatrix) {
  for (size_t r = 0; r < 5; ++r)
    for (size_t c = 0; c < 5; ++c)
      if (GridMatrix[r][c].sameTarget(centre))
        return {static_cast<int8_t>(r), static_cast<int8_t>(c)};
  return {0, 0};
}

// A point's label when its name is one or two digits, as labelOf() reads it; else 0.
int32_t shortLabel(const std::string& name) {
  const size_t n = name.size();
  if (n == 0 || n > 2) return 0;
  const auto digit = [](char ch) { return static_cast<uint32_t>(ch - '0'); };
  if (digit(name[0]) > 9 || (n == 2 && digit(name[1]) > 9)) return 0;
  return static_cast<int32_t>(n == 2 ? digit(name[0]) * 10 + digit(name[1]) : digit(name[0]));
}

}  // namespace

TwoCellLines FindTwoCellLines(ObjectRef centre, const Grid& GridMatrix) {
  TwoCellLines out;
  const GameObject* c = centre.get();
  if (!c) return out;
  // A point's name is its label, 1 to 25 in rows of five from the top left: it tells both where
  // the point stands and whether it has diagonals, and the grid is searched only when it does not.
  bool diagonals;
  Cell at;
  const int32_t label = shortLabel(c->name);
  const int32_t place = label - 1;
  if (label >= 1 && label <= 25 &&
      GridMatrix[static_cast<size_t>(place / 5)][static_cast<size_t>(place % 5)].sameTarget(
          centre)) {
    diagonals = (label & 1) != 0;
    at = {static_cast<int8_t>(place / 5), static_cast<int8_t>(place % 5)};
  } else {
    diagonals = hasDiagonals(*c);
    at = searchGrid(centre, GridMatrix);
  }
  const PointLines& lines =
      kLines[static_cast<size_t>(at.row)][static_cast<size_t>(at.col)][diagonals ? 1 : 0];
  for (size_t d = 0; d < 8; ++d)
    for (size_t k = 0; k < 2; ++k) {
      const Cell to = lines[d][k];
      if (to.row < 0) break;
      out.lines[d].slots[k] = GridMatrix[static_cast<size_t>(to.row)][static_cast<size_t>(to.col)];
    }
  return out;
}

}  // namespace tg
