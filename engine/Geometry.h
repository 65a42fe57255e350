#pragma once

// The board's lines as tables for the turn-level model: 25 points numbered row * 5 + column, row 0
// at the top, and the eight directions in the order of the game's Direction. A point has
// diagonal lines when its number is even (its label, the number plus one, is odd).

#include <array>
#include <cstddef>
#include <cstdint>

namespace tg::engine {

constexpr int kPoints = 25;
constexpr int kDirections = 8;
constexpr int8_t kNone = -1;

// Top left, top right, bottom left, bottom right, up, down, left, right.
constexpr std::array<int8_t, kDirections> kRowStep = {-1, -1, 1, 1, -1, 1, 0, 0};
constexpr std::array<int8_t, kDirections> kColStep = {-1, 1, -1, 1, 0, 0, -1, 1};

constexpr bool hasDiagonals(int point) {
  return point % 2 == 0;
}

// The point k steps (1 or 2) from `point` along direction d, or kNone when the line does not go
// there.
constexpr int8_t along(int point, int d, int k) {
  if (d < 4 && !hasDiagonals(point)) return kNone;
  const int row = point / 5 + kRowStep[static_cast<size_t>(d)] * k;
  const int col = point % 5 + kColStep[static_cast<size_t>(d)] * k;
  if (row < 0 || row > 4 || col < 0 || col > 4) return kNone;
  return static_cast<int8_t>(row * 5 + col);
}

struct Lines {
  // near[p][d]: one step from p along d; far[p][d]: two steps.
  std::array<std::array<int8_t, kDirections>, kPoints> near{}, far{};
  // A point's room: every point within two steps along its lines, as a mask.
  std::array<uint32_t, kPoints> room{};
  // A point's line neighbours, as a mask.
  std::array<uint32_t, kPoints> neighbours{};
  // The points a jump from a point may go over, as a mask: those one step along each line that
  // goes two steps. The point beyond one at `over` is 2 * over - point.
  std::array<uint32_t, kPoints> jumpsOver{};
};

constexpr Lines makeLines() {
  Lines l;
  for (int p = 0; p < kPoints; ++p)
    for (int d = 0; d < kDirections; ++d) {
      l.near[p][d] = along(p, d, 1);
      l.far[p][d] = along(p, d, 2);
      if (l.near[p][d] != kNone) {
        l.neighbours[p] |= 1u << l.near[p][d];
        l.room[p] |= 1u << l.near[p][d];
      }
      if (l.far[p][d] != kNone) {
        l.room[p] |= 1u << l.far[p][d];
        l.jumpsOver[p] |= 1u << l.near[p][d];
      }
    }
  return l;
}

inline constexpr Lines kLines = makeLines();

constexpr uint32_t bit(int point) {
  return 1u << point;
}
constexpr uint32_t kAllPoints = (1u << kPoints) - 1;

// The number of points in a mask. Written out, since the build may not assume a bit-count
// instruction, and the library's fallback is a call for every count.
constexpr int bitCount(uint32_t mask) {
  mask = mask - ((mask >> 1) & 0x55555555u);
  mask = (mask & 0x33333333u) + ((mask >> 2) & 0x33333333u);
  mask = (mask + (mask >> 4)) & 0x0f0f0f0fu;
  return static_cast<int>((mask * 0x01010101u) >> 24);
}

}  // namespace tg::engine
