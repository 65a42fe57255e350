/*
 * Starts from the goats already taken, then lets each tiger add its moves and subtract for being
 * trapped or cramped. Goats under threat are gathered in a mask and scored after the loop, when
 * their number is known.
 */
#include "engine/Evaluation.h"

namespace tg::engine {

namespace {

constexpr int kGoatTaken = 100;

}  // namespace

int evaluateForTigers(const Position& p, const Weights& w) {
  // Must match the goats opening() deals: 3 tigers start against 24, so 20 left scores 400.
  const int start = 4 * (3 + p.tigers);
  int score = kGoatTaken * (start - p.goatsLeft);
  const uint32_t empty = p.emptyPoints();
  uint32_t threatened = 0;
  for (int i = 0; i < p.tigers; ++i) {
    if (p.isTrapped(i)) {
      score -= w.trappedTiger;
      continue;
    }
    const auto at = static_cast<size_t>(p.tigerAt[static_cast<size_t>(i)]);
    const int room = bitCount(kLines.room[at] & empty);
    if (room < 3) score -= w.cramped[static_cast<size_t>(room)];
    for (int d = 0; d < kDirections; ++d) {
      const int8_t step = kLines.near[at][static_cast<size_t>(d)];
      if (step == kNone) continue;
      if (empty & bit(step)) {
        score += w.tigerMove;
      } else if (const int8_t land = kLines.far[at][static_cast<size_t>(d)];
                 land != kNone && (p.goatMask & bit(step)) && (empty & bit(land))) {
        score += w.tigerMove;
        threatened |= bit(step);
      }
    }
  }
  // A threat counts once per goat point; with the tigers to move one of them is as good as taken.
  const int threats = bitCount(threatened);
  // With the default weights, 3 threats are worth 75 + 30 * 2 = 135 with the tigers to move, else
  // 90.
  if (p.toMove == Side::Tigers && threats > 0)
    score += kGoatTaken * 3 / 4 + w.threat * (threats - 1);
  else
    score += w.threat * threats;
  return score;
}

}  // namespace tg::engine
