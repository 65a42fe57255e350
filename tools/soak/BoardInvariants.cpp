/*
 * Recounts the pieces from where each one stands and compares that with what the cells, tags,
 * tints and the goats-left text claim. check() first places each active piece in the five by five
 * grid, then goes through the points, and returns at the first mismatch. Trapped tags are compared
 * with the tigers' room only when the caller passes `atRest`, because in the middle of a move they
 * may lag behind the board.
 */
#include "tools/soak/BoardInvariants.h"

#include <array>

#include "board/GetConnectedCells.h"
#include "board/TransitionsOnGrids.h"
#include "platform/World.h"

namespace tg::soak {

namespace {

constexpr Color kTrappedTint{1, 0, 0, 1};

std::string where(int r, int c) {
  return "point " + std::to_string(r) + std::to_string(c);
}

bool isTiger(const GameObject& o) {
  return o.tag == "Tiger" || o.tag == "Trapped";
}

// A goat on its way out: taken, shown as taken for a moment, then destroyed. Its point no longer
// counts it.
bool isTaken(const GameObject& o) {
  const Image* image = o.get<Image>();
  // A goat without an image counts as still standing.
  return image && image->sprite == "goat_killed";
}

}  // namespace

bool BoardInvariants::atRest(const World& world) {
  const TransitionsOnGrids* moves = TransitionsOnGrids::transitions.get();
  // The turn alone is not enough: the course of the last move must also have run out on the
  // world's clock.
  return GetConnectedCells::getConnected && moves && !GetConnectedCells::GameOver &&
         GetConnectedCells::Playable && TransitionsOnGrids::TurnFor == "Goat" &&
         world.time() >= moves->courseEndsAt();
}

std::string BoardInvariants::check(const World& world, bool atRest) {
  const GetConnectedCells* board = GetConnectedCells::getConnected.get();
  if (!board || world.activeScene() != "GamePlayMain") return "";

  std::array<std::array<int, 5>, 5> goats{}, tigers{};
  int goatsOnBoard = 0;
  for (ObjectRef piece : board->Pieces()) {
    const GameObject* o = piece.get();
    if (!o || !o->activeSelf()) continue;
    const ObjectRef at = currentCellOf(piece);
    // The row stays -1 when the piece has no cell or its cell is not in the grid.
    int row = -1, col = -1;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        if (at && board->GridMatrix[r][c] == at) row = r, col = c;
    if (o->tag == "Goat" && !isTaken(*o)) {
      if (row < 0) return "a goat stands on no point";
      ++goats[row][col];
      ++goatsOnBoard;
    } else if (isTiger(*o)) {
      if (row < 0) return "a tiger stands on no point";
      ++tigers[row][col];
      const Image* image = o->get<Image>();
      // Tint and tag must agree both ways: red exactly when tagged Trapped. A tiger without an
      // image counts as not red.
      const bool red = image && image->tint == kTrappedTint;
      if (red != (o->tag == "Trapped"))
        return "tiger on " + where(row, col) + " tagged " + o->tag + " is " + (red ? "" : "not ") +
               "tinted red";
    }
  }

  int counted = 0;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      const Adjacents* a = cellOf(board->GridMatrix[r][c]);
      if (!a) return where(r, c) + " has no record";
      if (a->GoatCount < 0)
        return where(r, c) + " counts " + std::to_string(a->GoatCount) + " goats";
      if (a->GoatCount != goats[r][c])
        return where(r, c) + " counts " + std::to_string(a->GoatCount) + " goats, " +
               std::to_string(goats[r][c]) + " stand there";
      if (a->TigerCount != tigers[r][c])
        return where(r, c) + " counts " + std::to_string(a->TigerCount) + " tigers, " +
               std::to_string(tigers[r][c]) + " stand there";
      // Goats may share a point, but a tiger must have its point to itself.
      if (tigers[r][c] > 1)
        return where(r, c) + " holds " + std::to_string(tigers[r][c]) + " tigers";
      if (tigers[r][c] > 0 && goats[r][c] > 0) return where(r, c) + " holds a tiger and goats";
      counted += a->GoatCount;
    }

  // The cells' counts have matched the pieces by now, so the text is held to the goats standing,
  // without those already taken.
  if (!board->Informations.empty())
    if (const Text* left = board->Informations[0].get(); left && readInt(left->text) != counted)
      return "goats left shows " + left->text + ", " + std::to_string(counted) + " on the board";

  if (!atRest) return "";
  for (ObjectRef piece : board->Pieces()) {
    const GameObject* o = piece.get();
    if (!o || !o->activeSelf() || !isTiger(*o)) continue;
    // The passes above found each active tiger on a grid point and a record at every point, so
    // `here` is not null.
    const Adjacents* here = cellOf(currentCellOf(piece));
    // Room is full when no neighbouring cell is free; neighbours without a record are passed over.
    bool full = true;
    for (ObjectRef p : here->AdjacentsCells)
      if (const Adjacents* a = cellOf(p); a && !a->occupied()) full = false;
    if (full != (o->tag == "Trapped")) {
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
          if (board->GridMatrix[r][c] == currentCellOf(piece))
            return "tiger on " + where(r, c) + " tagged " + o->tag + " with its room " +
                   (full ? "full" : "open") + " after the checks";
    }
  }
  return "";
}

}  // namespace tg::soak
