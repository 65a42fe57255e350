#include "board/Board.h"

#include <charconv>

#include "board/GetConnectedCells.h"

namespace tg {

int32_t readInt(const std::string& text) {
  int32_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  while (first < last && (*first == ' ' || *first == '\t')) ++first;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc{}) return 0;
  (void)ptr;
  return value;
}

bool Adjacents::roomFull() const {
  // A record lives as long as its point, and a point keeps its first record: only a point that
  // is gone, or another one, or had none, is looked up again. The points are read in turn up to
  // the first that is empty, which ends the check.
  const size_t n = AdjacentsCells.size();
  if (room_.cells.size() != n) {
    room_.points.resize(n);
    room_.cells.resize(n);
  }
  for (size_t i = 0; i < n; ++i) {
    const ObjectRef point = AdjacentsCells[i];
    const GameObject* o = point.get();
    if (!o) return false;
    const Adjacents*& cell = room_.cells[i];
    if (!cell || !ObjectRef::sameBytes(point, room_.points[i])) {
      room_.points[i] = point;
      cell = o->get<Adjacents>();
    }
    if (!cell || !cell->occupied()) return false;
  }
  return true;
}

void pointCountMoved() {
  if (GetConnectedCells* board = GetConnectedCells::getConnected.get()) board->stirStep();
}

int32_t labelOf(const GameObject& point) {
  return readInt(point.name);
}

}  // namespace tg
