/*
 * Pins the edge results of the 32-bit arithmetic under the statistics, where plain C++ would leave
 * overflow, division by zero and out-of-range conversion undefined. Sums and products wrap, while
 * scores go through floating point and saturate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "stats/Arithmetic.h"

namespace tg {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(ArithmeticTest, AddAndMultiplyWrapLikeTwosComplement) {
  EXPECT_EQ(arith::add(kMax, 1), kMin);
  EXPECT_EQ(arith::add(kMin, -1), kMax);
  EXPECT_EQ(arith::add(-5, 3), -2);
  // The product is 2^32, whose low 32 bits are all zero.
  EXPECT_EQ(arith::mul(65536, 65536), 0);
  EXPECT_EQ(arith::mul(kMax, 2), -2);
  EXPECT_EQ(arith::mul(kMin, -1), kMin);
  // 3000000000 less 2^32 is -1294967296.
  EXPECT_EQ(arith::mul(3, 1000 * 1000 * 1000), -1294967296);
  EXPECT_EQ(arith::mul(-7, 6), -42);
}

TEST(ArithmeticTest, DivisionTruncatesTowardZeroAndNeverTraps) {
  struct Case {
    int32_t a, b, quotient;
  };
  // 200 / 3 is the win percentage of two wins in three attempts, cut to 66. A zero divisor gives
  // 0, and kMin / -1 wraps back to kMin because 2^31 does not fit.
  for (const Case& c : {Case{7, 2, 3}, Case{-7, 2, -3}, Case{7, -2, -3}, Case{-7, -2, 3},
                        Case{200, 3, 66}, Case{5, 0, 0}, Case{0, 0, 0}, Case{kMin, 0, 0},
                        Case{kMin, -1, kMin}, Case{kMin, 1, kMin}, Case{kMax, -1, -kMax}}) {
    EXPECT_EQ(arith::div(c.a, c.b), c.quotient) << c.a << " / " << c.b;
  }
}

TEST(ArithmeticTest, TruncationSaturatesAtBothEndsAndSendsNanToZero) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double v;
    int32_t out;
  };
  // The fraction goes before the range matters: 2147483647.9 still fits as kMax, and 2147483648.0
  // is the first value that has to be clamped.
  for (const Case& c :
       {Case{1111.9, 1111}, Case{-1111.9, -1111}, Case{0.999, 0}, Case{-0.5, 0},
        Case{2147483647.0, kMax}, Case{2147483647.9, kMax}, Case{2147483648.0, kMax},
        Case{1e300, kMax}, Case{inf, kMax}, Case{-2147483648.0, kMin}, Case{-2147483648.9, kMin},
        Case{-2147483649.0, kMin}, Case{-inf, kMin}, Case{std::nan(""), 0}}) {
    EXPECT_EQ(arith::truncSaturate(c.v), c.out) << c.v;
  }
}

TEST(ArithmeticTest, ScoreIsWinsOverProductInMillionths) {
  // 1 / 900 * 1000000 is 1111.1, cut to 1111.
  EXPECT_EQ(arith::score(1, 900), 1111);
  EXPECT_EQ(arith::score(1, 1800), 555);
  EXPECT_EQ(arith::score(2, 1500), 1333);
  EXPECT_EQ(arith::score(0, 3000), 0);
  EXPECT_EQ(arith::score(1, -900), -1111);  // a product that wrapped negative
  EXPECT_EQ(arith::score(1, 0), kMax);      // +inf
  EXPECT_EQ(arith::score(-1, 0), kMin);     // -inf
  EXPECT_EQ(arith::score(0, 0), 0);         // NaN
  EXPECT_EQ(arith::score(kMax, 1), kMax);   // past the range, not wrapped
  EXPECT_EQ(arith::score(kMin, 1), kMin);
}

}  // namespace
}  // namespace tg
