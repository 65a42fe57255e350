/*
 * Deals the opening and boils a position down to a 64-bit key. The key is the XOR of fixed
 * numbers, from tables built at compile time, for the side to move, the result, the goats on each
 * point and each tiger's place and trapped state. The move counter is left out, so a position that
 * comes back later in a game gives the same key, which is how playGame counts repeats.
 */
#include "engine/Position.h"

#include <bit>

namespace tg::engine {

namespace {

// The stacks, and the tigers' starting points in the order of creation, for 1 to 5 tigers.
constexpr std::array<int, 4> kStacks = {6, 16, 8, 18};
constexpr std::array<std::array<int8_t, kMaxTigers>, kMaxTigers> kTigerStarts = {{
    {12, kNone, kNone, kNone, kNone},
    {10, 14, kNone, kNone, kNone},
    {12, 10, 14, kNone, kNone},
    {2, 10, 14, 22, kNone},
    {2, 10, 14, 22, 12},
}};

// Fixed random numbers for key(), from a seeded 64-bit mixer.
constexpr uint64_t mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// Five tigers bring 4 * (3 + 5) = 32 goats, which bounds any one stack.
constexpr int kMostGoats = 32;
struct Keys {
  std::array<std::array<uint64_t, kMostGoats + 1>, kPoints> goats{};
  std::array<std::array<uint64_t, 2>, kPoints> tigers{};  // free, trapped
  std::array<uint64_t, 4> results{};
  uint64_t tigersToMove = 0;
};
// The inputs to mix must all differ, or two equal numbers could cancel out in the XOR. Goats use
// at most 24 * 64 + 32 = 1568, and the 1000 below falls in the gap between point 15's last, 992,
// and point 16's first, 1025.
constexpr Keys makeKeys() {
  Keys k;
  for (int p = 0; p < kPoints; ++p) {
    for (int c = 1; c <= kMostGoats; ++c) k.goats[p][c] = mix(static_cast<uint64_t>(p * 64 + c));
    for (int t = 0; t < 2; ++t) k.tigers[p][t] = mix(static_cast<uint64_t>(2000 + p * 2 + t));
  }
  for (int r = 1; r < 4; ++r) k.results[r] = mix(static_cast<uint64_t>(3000 + r));
  k.tigersToMove = mix(1000);
  return k;
}
constexpr Keys kKeys = makeKeys();

}  // namespace

int Position::tigerOn(int point) const {
  for (int i = 0; i < tigers; ++i)
    if (tigerAt[static_cast<size_t>(i)] == point) return i;
  return -1;
}

uint64_t Position::key() const {
  uint64_t k = (toMove == Side::Tigers ? kKeys.tigersToMove : 0) ^ kKeys.results[result & 3];
  for (uint32_t m = goatMask; m != 0; m &= m - 1) {
    const auto p = static_cast<size_t>(std::countr_zero(m));
    k ^= kKeys.goats[p][goats[p]];  // never more than every goat of the game
  }
  // The tiger's index takes no part, so two tigers that swap places give the same key.
  for (int i = 0; i < tigers; ++i)
    k ^= kKeys.tigers[static_cast<size_t>(tigerAt[static_cast<size_t>(i)])][isTrapped(i) ? 1 : 0];
  return k;
}

Position opening(int tigers) {
  Position p;
  if (tigers < 1) tigers = 1;
  if (tigers > kMaxTigers) tigers = kMaxTigers;
  const int perStack = 3 + tigers;  // 16, 20, 24, 28 or 32 goats in all
  for (int s : kStacks) {
    p.goats[static_cast<size_t>(s)] = static_cast<uint8_t>(perStack);
    p.goatMask |= bit(s);
  }
  p.goatsLeft = static_cast<uint8_t>(4 * perStack);
  p.tigers = static_cast<uint8_t>(tigers);
  for (int i = 0; i < tigers; ++i) {
    p.tigerAt[static_cast<size_t>(i)] =
        kTigerStarts[static_cast<size_t>(tigers - 1)][static_cast<size_t>(i)];
    p.tigerMask |= bit(p.tigerAt[static_cast<size_t>(i)]);
  }
  return p;
}

}  // namespace tg::engine
