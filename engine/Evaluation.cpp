#include "engine/Evaluation.h"

#include <bit>

namespace tg::engine {

namespace {

constexpr int kGoatTaken = 100;
constexpr int kTigerMove = 6;
constexpr int kThreat = 30;  // a goat that a tiger could take next
constexpr int kTrappedTiger = 250;
constexpr int kCramped[] = {45, 20, 6};  // a free tiger with 0, 1 or 2 empty points in its room

}  // namespace

int evaluateForTigers(const Position& p) {
  const int start = 4 * (3 + p.tigers);
  int score = kGoatTaken * (start - p.goatsLeft);
  const uint32_t empty = p.emptyPoints();
  uint32_t threatened = 0;
  for (int i = 0; i < p.tigers; ++i) {
    if (p.isTrapped(i)) {
      score -= kTrappedTiger;
      continue;
    }
    const auto at = static_cast<size_t>(p.tigerAt[static_cast<size_t>(i)]);
    const int room = std::popcount(kLines.room[at] & empty);
    if (room < 3) score -= kCramped[room];
    for (int d = 0; d < kDirections; ++d) {
      const int8_t step = kLines.near[at][static_cast<size_t>(d)];
      if (step == kNone) continue;
      if (empty & bit(step)) {
        score += kTigerMove;
      } else if (const int8_t land = kLines.far[at][static_cast<size_t>(d)];
                 land != kNone && (p.goatMask & bit(step)) && (empty & bit(land))) {
        score += kTigerMove;
        threatened |= bit(step);
      }
    }
  }
  // A threat counts once per goat point; with the tigers to move one of them is as good as taken.
  const int threats = std::popcount(threatened);
  if (p.toMove == Side::Tigers && threats > 0)
    score += kGoatTaken * 3 / 4 + kThreat * (threats - 1);
  else
    score += kThreat * threats;
  return score;
}

}  // namespace tg::engine
