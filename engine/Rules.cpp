/*
 * Generates, counts and plays moves on a Position whose piece arrays and bit masks describe the
 * same board twice. The generators find empty points and goats from the masks, look up neighbours
 * and landing points in kLines, and write into the caller's buffer, returning how many they wrote.
 * play moves the pieces, keeping arrays and masks in step, then frees trapped tigers and only
 * after that runs the end-of-move checks, which read the updated board.
 */
#include "engine/Rules.h"

namespace tg::engine {

namespace {

// The point must hold a goat: at 0 the count would wrap to 255 and the mask bit would stay.
// goatsLeft is left alone because a step only moves a goat; play lowers it for a capture.
void takeGoat(Position& p, int point) {
  const auto at = static_cast<size_t>(point);
  p.goats[at] = static_cast<uint8_t>(p.goats[at] - 1);
  if (p.goats[at] == 0) p.goatMask &= ~bit(point);
}

void putGoat(Position& p, int point) {
  const auto at = static_cast<size_t>(point);
  p.goats[at] = static_cast<uint8_t>(p.goats[at] + 1);
  p.goatMask |= bit(point);
}

// Trapped tigers whose room has an empty point again go free.
void releaseTrappedTigers(Position& p) {
  for (uint32_t trapped = p.trapped; trapped != 0; trapped &= trapped - 1) {
    const int i = __builtin_ctz(trapped);
    if (!p.roomFull(i)) p.trapped = static_cast<uint8_t>(p.trapped & ~(1u << i));
  }
}

// The end-of-move checks of the tigers that were free when the move was made, one by one.
void checkEndOfMove(Position& p, uint8_t checked) {
  // The free count is taken again after each tiger and results are only added. With two free
  // tigers and 6 goats, the first check finds 6 < 7 and sets kTigersWin; if the second tiger is
  // then trapped the limit drops to 5, but the bit stays.
  for (int i = 0; i < p.tigers; ++i) {
    if (!((checked >> i) & 1u)) continue;
    if (p.roomFull(i)) p.trapped = static_cast<uint8_t>(p.trapped | (1u << i));
    const int free = p.freeTigerCount();
    if (free == 0) p.result |= kGoatsWin;
    if (p.goatsLeft < 2 * free + 3) p.result |= kTigersWin;
  }
}

}  // namespace

int goatMoves(const Position& p, Move* out) {
  int n = 0;
  const uint32_t empty = p.emptyPoints();
  for (uint32_t goats = p.goatMask; goats != 0; goats &= goats - 1) {
    const int from = __builtin_ctz(goats);
    if ((kLines.neighbours[static_cast<size_t>(from)] & empty) == 0) continue;
    for (int d = 0; d < kDirections; ++d) {
      const int8_t to = kLines.near[static_cast<size_t>(from)][static_cast<size_t>(d)];
      if (to != kNone && (empty & bit(to))) out[n++] = Move{static_cast<int8_t>(from), to};
    }
  }
  return n;
}

bool goatsCanMove(const Position& p) {
  const uint32_t empty = p.emptyPoints();
  for (uint32_t goats = p.goatMask; goats != 0; goats &= goats - 1)
    if (kLines.neighbours[static_cast<size_t>(__builtin_ctz(goats))] & empty) return true;
  return false;
}

int tigerMoves(const Position& p, Move* out) {
  int n = 0;
  const uint32_t empty = p.emptyPoints();
  for (int i = 0; i < p.tigers; ++i) {
    if (p.isTrapped(i)) continue;
    const int8_t from = p.tigerAt[static_cast<size_t>(i)];
    const auto& near = kLines.near[static_cast<size_t>(from)];
    const auto& far = kLines.far[static_cast<size_t>(from)];
    for (int d = 0; d < kDirections; ++d) {
      const int8_t step = near[static_cast<size_t>(d)];
      if (step == kNone) continue;
      if (empty & bit(step)) {
        out[n++] = Move{from, step, kNone, static_cast<int8_t>(i)};
      } else if (const int8_t land = far[static_cast<size_t>(d)];
                 land != kNone && (p.goatMask & bit(step)) && (empty & bit(land))) {
        out[n++] = Move{from, land, step, static_cast<int8_t>(i)};
      }
    }
  }
  return n;
}

// A jump from point 7 over 12 lands on 2 x 12 - 7 = 17, so the landing bit is found without
// walking the directions.
TigerReplies countTigerMoves(const Position& p) {
  const uint32_t empty = p.emptyPoints();
  int steps = 0, captures = 0;
  for (uint32_t tigers = p.freeTigers(); tigers != 0; tigers &= tigers - 1) {
    const int from = p.tigerAt[static_cast<size_t>(__builtin_ctz(tigers))];
    steps += bitCount(kLines.neighbours[static_cast<size_t>(from)] & empty);
    // A jump over each goat beside the tiger on a line that goes on, when nothing stands behind.
    for (uint32_t goats = kLines.jumpsOver[static_cast<size_t>(from)] & p.goatMask; goats != 0;
         goats &= goats - 1)
      captures += static_cast<int>((empty >> (2 * __builtin_ctz(goats) - from)) & 1u);
  }
  return {steps + captures, captures > 0};
}

int legalMoves(const Position& p, Move* out) {
  if (p.over()) return 0;
  return p.toMove == Side::Goats ? goatMoves(p, out) : tigerMoves(p, out);
}

void play(Position& p, const Move& m) {
  if (p.over()) return;
  if (m.pass()) {
    p.toMove = p.toMove == Side::Goats ? Side::Tigers : Side::Goats;
    return;
  }
  // Taken before anything moves: a tiger released below gets no check of its own in this move,
  // though it does count as free in the others' checks.
  const uint8_t checked = p.freeTigers();
  if (p.toMove == Side::Goats) {
    takeGoat(p, m.from);
    putGoat(p, m.to);
    p.goatMoves = static_cast<uint16_t>(p.goatMoves + 1);
    p.toMove = Side::Tigers;
  } else {
    p.tigerAt[static_cast<size_t>(m.tiger)] = m.to;
    p.tigerMask = (p.tigerMask & ~bit(m.from)) | bit(m.to);
    if (m.capture()) {
      takeGoat(p, m.over);
      p.goatsLeft = static_cast<uint8_t>(p.goatsLeft - 1);
    }
    p.toMove = Side::Goats;
  }
  // Releasing first matters: if the last free tiger is shut in while another's room opens,
  // checking first would count no free tiger and give the goats the win.
  releaseTrappedTigers(p);
  checkEndOfMove(p, checked);
}

}  // namespace tg::engine
