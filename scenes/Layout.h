#pragma once

#include "platform/Types.h"

namespace tg::layout {

// The portrait reference screen.
constexpr float kScreenW = 1080;
constexpr float kScreenH = 1920;

// The board: 5 x 5 points, row 0 at the top.
constexpr float kBoardStep = 200;
constexpr float kBoardLeft = 140;  // centre of column 0
constexpr float kBoardTop = 620;   // centre of row 0
constexpr float kPointSize = 170;  // tap target of a point
constexpr float kPieceSize = 150;
// Capture areas: a tiger's trigger meets a goat only when it passes over the goat's own point.
// Their sum stays well below the distance from a point to a line that passes a neighbour
// (0.7 of a step).
constexpr float kTigerReach = 40;
constexpr float kGoatReach = 40;

constexpr Vec2 pointPosition(int row, int col) {
  return {kBoardLeft + kBoardStep * static_cast<float>(col),
          kBoardTop + kBoardStep * static_cast<float>(row)};
}

constexpr float kButtonH = 140;

}  // namespace tg::layout
