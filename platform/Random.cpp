#include "platform/Random.h"

namespace tg {

int Random::range(int n) {
  if (n <= 1) return 0;
  // Rejection keeps the draw uniform and, unlike the standard distributions, the same everywhere.
  const uint32_t bound = static_cast<uint32_t>(n);
  const uint32_t limit = UINT32_MAX - (UINT32_MAX % bound);
  uint32_t v;
  do {
    v = static_cast<uint32_t>(engine_());
  } while (v >= limit);
  return static_cast<int>(v % bound);
}

}  // namespace tg
