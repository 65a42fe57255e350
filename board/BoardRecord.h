#pragma once

// A position of the game's board as plain data, to be put back later: every piece's point, its
// place in the drawing order (so each stack keeps the order of its goats), its tag, picture, tint
// and stack label, the points' counts and the two numbers above the board. Taking a move back
// puts one back; a saved game can write and read it, since it holds no references.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Types.h"

namespace tg {

class GetConnectedCells;

struct PieceRecord {
  int32_t piece = -1;  // its index in GetConnectedCells::Pieces(), the game's creation order
  int32_t point = -1;  // the point it stands on, row * 5 + column
  std::string tag;     // "Goat", "Tiger" or "Trapped"
  std::string sprite;
  Color tint{1, 1, 1, 1};
  Vec2 local;               // its place under the game panel
  bool labelShown = false;  // a goat's stack label, while it shows
  std::string label;

  bool operator==(const PieceRecord&) const = default;
};

struct BoardRecord {
  // The pieces on the board in drawing order, bottom first: the goats of a stack in the order they
  // are stacked, the last one on top.
  std::vector<PieceRecord> pieces;
  // How many pieces the game has made (its opening's), the taken ones among them.
  int32_t pieceCount = 0;
  // [GoatCount, TigerCount] of each point, row * 5 + column.
  std::array<std::array<int32_t, 2>, 25> counts{};
  std::string goatsLeft;  // the "Goats" number above the board
  std::string moves;      // the "Moves" number above the board

  // The pieces taken by the tigers: those of the game's pieces that are not on the board.
  std::vector<int32_t> captured() const;

  bool operator==(const BoardRecord&) const = default;
};

// Where a point stands in the grid, row * 5 + column, or -1 when it is gone or the grid does not
// hold it.
int32_t gridIndex(const std::array<std::array<ObjectRef, 5>, 5>& grid, ObjectRef point);

// The board as it stands now; pieces on their way out (hidden) are left out.
BoardRecord recordBoard(const GetConnectedCells& board);
// Puts the board back as recorded: pieces not in the record go, taken goats in it come back in
// their old places among the pieces, and every piece, count and number is as recorded. Nothing
// is changed and false comes back when the record does not fit this game (a piece it does not
// have, a point off the board, a piece twice, a tiger that is gone).
bool restoreBoard(GetConnectedCells& board, const BoardRecord& record);

}  // namespace tg
