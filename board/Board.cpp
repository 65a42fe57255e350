#include "board/Board.h"

#include <charconv>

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

int32_t labelOf(const GameObject& point) {
  return readInt(point.name);
}

}  // namespace tg
