/*
 * Checks bounds, coverage and repeatability of the integer draws, using fixed seeds.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/Random.h"

namespace tg {
namespace {

TEST(RandomTest, RangeStaysWithinBoundsAndReachesEveryValue) {
  Random r(7);
  for (int n : {1, 2, 3, 5, 17}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = r.range(n);
      ASSERT_GE(v, 0);
      ASSERT_LT(v, n);
      seen.insert(v);
    }
    // Each value in the set passed both bounds checks, so n distinct ones are exactly 0 to n - 1.
    EXPECT_EQ(seen.size(), static_cast<size_t>(n)) << "n = " << n;
  }
  EXPECT_EQ(r.range(0), 0);
  EXPECT_EQ(r.range(-3), 0);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  // By reference, so drawing advances the caller's generator: `a` is 50 draws in when it is seeded
  // again.
  auto draws = [](Random& r) {
    std::vector<int> out;
    for (int i = 0; i < 50; ++i) out.push_back(r.range(1000));
    return out;
  };
  Random a(42);
  Random b(42);
  Random c(43);
  std::vector<int> first = draws(a);
  EXPECT_EQ(first, draws(b));
  EXPECT_NE(first, draws(c));
  a.seed(42);
  EXPECT_EQ(draws(a), first) << "re-seeding starts the sequence again";
}

}  // namespace
}  // namespace tg
