/*
 * Offers the tigers' move by filling three lists in one loop over the free tigers, then drawing
 * from the first list that is not empty. Within a tiger the first direction that fits ends the
 * search, so the order arrays decide which move it offers, and changing them changes the play. The
 * generator is asked once per call, even for a list of one, and not at all on a pass.
 */
#include "engine/ClassicTigers.h"

namespace tg::engine {

namespace {

// Directions: 0 top left, 1 top right, 2 bottom left, 3 bottom right, 4 up, 5 down, 6 left, 7
// right.
constexpr std::array<int, kDirections> kCaptureOrder = {0, 2, 3, 1, 4, 5, 6, 7};
constexpr std::array<int, kDirections> kForkOrder = {0, 1, 2, 3, 4, 5, 6, 7};
// A fork's capture and the plain step are found in one order.
constexpr std::array<int, kDirections> kStepOrder = {0, 2, 1, 3, 4, 5, 6, 7};

// add checks no bound: the loop gives each list at most one move per tiger, so kMaxTigers places
// are enough.
struct Choices {
  std::array<Move, kMaxTigers> moves{};
  int count = 0;
  void add(const Move& m) { moves[static_cast<size_t>(count++)] = m; }
};

bool captureFrom(const Position& p, int point, int d, uint32_t empty) {
  const int8_t over = kLines.near[static_cast<size_t>(point)][static_cast<size_t>(d)];
  const int8_t land = kLines.far[static_cast<size_t>(point)][static_cast<size_t>(d)];
  return over != kNone && land != kNone && (p.goatMask & bit(over)) && (empty & bit(land));
}

bool freeStep(int point, int d, uint32_t empty) {
  const int8_t to = kLines.near[static_cast<size_t>(point)][static_cast<size_t>(d)];
  return to != kNone && (empty & bit(to));
}

}  // namespace

Move classicTigerMove(const Position& p, Random& random) {
  Choices captures, forks, steps;
  const uint32_t empty = p.emptyPoints();
  for (int i = 0; i < p.tigers; ++i) {
    if (p.isTrapped(i)) continue;
    const int8_t at = p.tigerAt[static_cast<size_t>(i)];
    const auto tiger = static_cast<int8_t>(i);
    const auto& near = kLines.near[static_cast<size_t>(at)];
    bool captured = false;
    for (int d : kCaptureOrder)
      if (captureFrom(p, at, d, empty)) {
        captures.add(Move{at, kLines.far[static_cast<size_t>(at)][static_cast<size_t>(d)],
                          near[static_cast<size_t>(d)], tiger});
        captured = true;
        break;
      }
    if (!captured) {
      bool forked = false;
      for (int d : kForkOrder) {
        if (!freeStep(at, d, empty)) continue;
        const int8_t to = near[static_cast<size_t>(d)];
        // `empty` still shows the tiger on `at`, which cannot matter here: a capture from `to`
        // lands two steps away, and `at` is only one.
        for (int e : kStepOrder)
          if (captureFrom(p, to, e, empty)) {
            forks.add(Move{at, to, kNone, tiger});
            forked = true;
            break;
          }
        if (forked) break;
      }
      if (forked) continue;  // a tiger with a fork gets no plain step
    }
    // A tiger with a capture gets here too, but its step is never drawn, since captures is then
    // not empty.
    for (int d : kStepOrder)
      if (freeStep(at, d, empty)) {
        steps.add(Move{at, near[static_cast<size_t>(d)], kNone, tiger});
        break;
      }
  }
  for (const Choices* c : {&captures, &forks, &steps})
    if (c->count > 0) return c->moves[static_cast<size_t>(random.range(c->count))];
  return Move{};
}

}  // namespace tg::engine
