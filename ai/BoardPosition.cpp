#include "ai/BoardPosition.h"

#include <string_view>

#include "board/BoardRecord.h"
#include "board/TransitionsOnGrids.h"

namespace tg {

namespace {

// A piece's tag, compared as a view, which costs no call.
bool isTigerTag(std::string_view tag) {
  return tag == "Tiger" || tag == "Trapped";
}

// A tiger still on the board (a piece taken off is hidden before it goes).
bool isTiger(const GameObject& piece) {
  return isTigerTag(piece.tag) && piece.activeSelf();
}

int pointIndex(const GetConnectedCells& board, ObjectRef point) {
  const int at = gridIndex(board.GridMatrix, point);
  if (at >= 0 || point) return at;
  // A point that is gone equals any other point that is gone.
  for (int at = 0; at < engine::kPoints; ++at)
    if (board.GridMatrix[static_cast<size_t>(at / 5)][static_cast<size_t>(at % 5)] == point)
      return at;
  return engine::kNone;
}

}  // namespace

engine::Position boardPosition(const GetConnectedCells& board) {
  engine::Position p;
  // The points row by row, so that row * 5 + column is counted along rather than worked out.
  int at = 0;
  for (const auto& row : board.GridMatrix)
    for (const ObjectRef& point : row) {
      const int here = at++;
      const Adjacents* a = cellOf(point);
      if (!a) continue;
      const int32_t goats = a->GoatCount;
      p.goats[static_cast<size_t>(here)] = static_cast<uint8_t>(goats < 0 ? 0 : goats);
      if (goats > 0) p.goatMask |= engine::bit(here);
      if (a->TigerCount > 0) p.tigerMask |= engine::bit(here);
    }
  for (ObjectRef piece : board.Pieces()) {
    const GameObject* o = piece.get();
    if (!o || !isTiger(*o) || p.tigers >= engine::kMaxTigers) continue;
    if (std::string_view(o->tag) == "Trapped")
      p.trapped = static_cast<uint8_t>(p.trapped | (1u << p.tigers));
    const GoatCellInfo* info = o->get<GoatCellInfo>();
    p.tigerAt[p.tigers++] =
        static_cast<int8_t>(pointIndex(board, info ? info->CurrentCell : ObjectRef{}));
  }
  if (board.Informations.size() > 1) {
    if (const Text* left = board.Informations[0].get())
      p.goatsLeft = static_cast<uint8_t>(readInt(left->text));
    if (const Text* moves = board.Informations[1].get())
      p.goatMoves = static_cast<uint16_t>(readInt(moves->text));
  }
  p.toMove = TransitionsOnGrids::TurnFor == "Tiger" ? engine::Side::Tigers : engine::Side::Goats;
  if (GetConnectedCells::GameOver)
    if (const GameObject* panel = board.GameOverPanel.get()) {
      if (const GameObject* goats = panel->child(1).get(); goats && goats->activeSelf())
        p.result |= engine::kGoatsWin;
      if (const GameObject* tigers = panel->child(2).get(); tigers && tigers->activeSelf())
        p.result |= engine::kTigersWin;
    }
  return p;
}

ObjectRef tigerPiece(const GetConnectedCells& board, int index) {
  for (ObjectRef piece : board.Pieces())
    if (piece && isTiger(*piece.get()) && index-- == 0) return piece;
  return {};
}

ObjectRef boardPoint(const GetConnectedCells& board, int point) {
  if (point < 0 || point >= engine::kPoints) return {};
  return board.GridMatrix[static_cast<size_t>(point / 5)][static_cast<size_t>(point % 5)];
}

}  // namespace tg
