#include "board/Board.h"

#include <charconv>

#include "platform/World.h"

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
  const uint64_t shown = world().shownChanges();
  if (room_.seen != shown || room_.cells.size() != AdjacentsCells.size()) {
    // A record lives as long as its point, and a point keeps its first record: only a point that
    // is gone, or another one, or had none, is looked up again.
    room_.points.resize(AdjacentsCells.size());
    room_.cells.resize(AdjacentsCells.size());
    for (size_t i = 0; i < AdjacentsCells.size(); ++i) {
      const ObjectRef point = AdjacentsCells[i];
      const GameObject* o = point.get();
      if (!o || !room_.cells[i] || !point.sameTarget(room_.points[i])) {
        room_.points[i] = point;
        room_.cells[i] = o ? o->get<Adjacents>() : nullptr;
      }
    }
    room_.seen = shown;
  }
  for (const Adjacents* a : room_.cells)
    if (!a || !a->occupied()) return false;
  return true;
}

int32_t labelOf(const GameObject& point) {
  return readInt(point.name);
}

}  // namespace tg
