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
    room_.cells.clear();
    for (ObjectRef point : AdjacentsCells) room_.cells.push_back(cellOf(point));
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
