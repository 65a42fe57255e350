#pragma once

// The game on the board as the turn-level model sees it, and the model's moves as pieces and
// points of the board.

#include "board/GetConnectedCells.h"
#include "engine/Rules.h"

namespace tg {

// The board's counts, its tigers in the order the game made them with their trapped tags, the
// goats left and the goats' moves as the screen shows them, whose turn it is and how it ended.
engine::Position boardPosition(const GetConnectedCells& board);
// The model's tiger `index`, as a piece of the board; none if there is no such tiger.
ObjectRef tigerPiece(const GetConnectedCells& board, int index);
// The board point of a model's point.
ObjectRef boardPoint(const GetConnectedCells& board, int point);

}  // namespace tg
