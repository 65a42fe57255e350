#include "ai/TwoCellLines.h"

namespace tg {

TwoCellLines FindTwoCellLines(ObjectRef centre, const Grid& GridMatrix) {
  TwoCellLines out;
  const GameObject* c = centre.get();
  if (!c) return out;
  bool diagonals = hasDiagonals(*c);
  int row = 0, col = 0;
  bool found = false;
  for (int r = 0; r < 5 && !found; ++r)
    for (int cc = 0; cc < 5 && !found; ++cc)
      if (GridMatrix[r][cc] == centre) {
        row = r;
        col = cc;
        found = true;
      }
  for (size_t d = 0; d < 8; ++d) {
    auto dir = static_cast<Direction>(d);
    if (isDiagonal(dir) && !diagonals) continue;
    Step s = stepOf(dir);
    for (int k = 1; k <= 2; ++k) {
      int r = row + s.row * k, cc = col + s.col * k;
      if (r < 0 || r > 4 || cc < 0 || cc > 4) break;
      out.lines[d].slots[k - 1] = GridMatrix[r][cc];
    }
  }
  return out;
}

bool IsCaptureLine(const Line& line) {
  const Adjacents* over = cellOf(line.slots[0]);
  const Adjacents* land = cellOf(line.slots[1]);
  return over && land && over->GoatCount >= 1 && land->GoatCount == 0 && land->TigerCount == 0;
}

bool IsFreeStep(const Line& line) {
  const Adjacents* to = cellOf(line.slots[0]);
  return to && to->GoatCount == 0 && to->TigerCount == 0;
}

}  // namespace tg
