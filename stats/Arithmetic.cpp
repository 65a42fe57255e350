#include "stats/Arithmetic.h"

#include <cmath>
#include <limits>

namespace tg::arith {

namespace {
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
}  // namespace

int32_t add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

int32_t div(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (a == kMin && b == -1) return kMin;  // the one quotient that does not fit
  return a / b;
}

int32_t truncSaturate(double v) {
  if (std::isnan(v)) return 0;
  // 2^31 is exact in binary64; anything at or past it (or past -2^31) is out of range.
  if (v >= 2147483648.0) return kMax;
  if (v <= -2147483648.0) return kMin;
  return static_cast<int32_t>(v);
}

int32_t score(int32_t wins, int32_t product) {
  return truncSaturate(static_cast<double>(wins) / static_cast<double>(product) * 1000000.0);
}

}  // namespace tg::arith
