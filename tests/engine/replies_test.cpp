// The tigers' replies counted without listing them, against the list itself, over positions of
// seeded random games with every number of tigers: trapped tigers, stacks and crowded corners all
// come up along the way.
#include <gtest/gtest.h>

#include <random>

#include "engine/Rules.h"

namespace tg::engine {
namespace {

TEST(TigerReplies, CountAsManyMovesAndCapturesAsTheListHolds) {
  int positions = 0, withCapture = 0, withTrapped = 0;
  for (int tigers = 1; tigers <= kMaxTigers; ++tigers)
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      std::mt19937 pick(seed * 31u + static_cast<uint32_t>(tigers));
      Position p = opening(tigers);
      for (int ply = 0; ply < 400 && !p.over(); ++ply) {
        Move moves[kMaxMoves];
        const int listed = tigerMoves(p, moves);
        bool capture = false;
        for (int i = 0; i < listed; ++i) capture = capture || moves[i].capture();
        const TigerReplies counted = countTigerMoves(p);
        ASSERT_EQ(counted.moves, listed) << tigers << " tigers, seed " << seed << ", ply " << ply;
        ASSERT_EQ(counted.capture, capture)
            << tigers << " tigers, seed " << seed << ", ply " << ply;
        ++positions;
        withCapture += capture ? 1 : 0;
        withTrapped += p.trapped != 0 ? 1 : 0;
        const int n = legalMoves(p, moves);
        play(p, n > 0 ? moves[pick() % static_cast<unsigned>(n)] : Move{});
      }
    }
  EXPECT_GT(positions, 10000);
  EXPECT_GT(withCapture, 1000);
  EXPECT_GT(withTrapped, 100);
}

TEST(BitCount, CountsThePointsOfAMask) {
  const struct {
    uint32_t mask;
    int points;
  } cases[] = {{0, 0},
               {1, 1},
               {0x80000000u, 1},
               {0b1011, 3},
               {kAllPoints, kPoints},
               {0xffffffffu, 32},
               {0x55555555u, 16},
               {0x01010101u, 4}};
  for (const auto& c : cases) EXPECT_EQ(bitCount(c.mask), c.points) << c.mask;
  static_assert(bitCount(0b11111) == 5);
}

}  // namespace
}  // namespace tg::engine
