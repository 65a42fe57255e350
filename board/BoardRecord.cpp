#include "board/BoardRecord.h"

#include <algorithm>

#include "board/GetConnectedCells.h"
#include "platform/Overlap.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace tg {

namespace {

// A live object is named by one slot and generation alone, so the searches below compare those
// and never look an object up.
int32_t pointIndex(const GetConnectedCells& board, ObjectRef point) {
  if (!point) return -1;
  int32_t at = 0;
  for (const auto& row : board.GridMatrix)
    for (const ObjectRef& p : row) {
      if (p.sameTarget(point)) return at;
      ++at;
    }
  return -1;
}

// The index of a live piece among the game's pieces, or -1.
int32_t pieceIndex(const GetConnectedCells& board, ObjectRef piece) {
  const std::vector<ObjectRef>& all = board.Pieces();
  const auto it =
      std::find_if(all.begin(), all.end(), [&](const ObjectRef& p) { return p.sameTarget(piece); });
  return it == all.end() ? -1 : static_cast<int32_t>(it - all.begin());
}

// A goat's stack label: the holder that is its first child, and the text inside it.
GameObject* labelHolder(const GameObject& goat) {
  return goat.child(0).get();
}
Text* labelText(const GameObject& goat) {
  GameObject* holder = labelHolder(goat);
  GameObject* field = holder ? holder->child(0).get() : nullptr;
  return field ? field->get<Text>() : nullptr;
}

Text* information(const GetConnectedCells& board, size_t i) {
  return i < board.Informations.size() ? board.Informations[i].get() : nullptr;
}

}  // namespace

std::vector<int32_t> BoardRecord::captured() const {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < pieceCount; ++i)
    if (std::none_of(pieces.begin(), pieces.end(),
                     [i](const PieceRecord& p) { return p.piece == i; }))
      out.push_back(i);
  return out;
}

BoardRecord recordBoard(const GetConnectedCells& board) {
  BoardRecord r;
  r.pieceCount = static_cast<int32_t>(board.Pieces().size());
  if (const GameObject* panel = board.GamePanel.get()) {
    r.pieces.reserve(panel->childCount());
    for (ObjectRef child : panel->children()) {
      const GameObject* o = child.get();
      if (!o || !o->activeSelf()) continue;
      const int32_t index = pieceIndex(board, child);
      if (index < 0) continue;
      PieceRecord p;
      p.piece = index;
      p.point = pointIndex(board, currentCellOf(child));
      p.tag = o->tag;
      if (const Image* image = o->get<Image>()) {
        p.sprite = image->sprite;
        p.tint = image->tint;
      }
      p.local = o->localPosition();
      if (o->tag == "Goat") {
        const GameObject* holder = labelHolder(*o);
        p.labelShown = holder && holder->activeSelf();
        if (const Text* t = labelText(*o)) p.label = t->text;
      }
      r.pieces.push_back(std::move(p));
    }
  }
  for (size_t at = 0; at < r.counts.size(); ++at)
    if (const Adjacents* a = cellOf(board.GridMatrix[at / 5][at % 5]))
      r.counts[at] = {a->GoatCount, a->TigerCount};
  if (const Text* t = information(board, 0)) r.goatsLeft = t->text;
  if (const Text* t = information(board, 1)) r.moves = t->text;
  return r;
}

bool restoreBoard(GetConnectedCells& board, const BoardRecord& record) {
  const std::vector<ObjectRef>& all = board.Pieces();
  std::vector<bool> kept(all.size(), false);
  for (const PieceRecord& p : record.pieces) {
    if (p.piece < 0 || static_cast<size_t>(p.piece) >= all.size() ||
        kept[static_cast<size_t>(p.piece)])
      return false;
    if (p.point < 0 || p.point >= 25) return false;
    if (p.tag != "Goat" && p.tag != "Tiger" && p.tag != "Trapped") return false;
    // Only a goat can be made again; a tiger is never taken.
    if (p.tag != "Goat" && !all[static_cast<size_t>(p.piece)]) return false;
    kept[static_cast<size_t>(p.piece)] = true;
  }
  if (!board.GamePanel) return false;

  World& world = board.world();
  for (size_t i = 0; i < all.size(); ++i)
    if (!kept[i] && all[i]) {
      all[i]->SetActive(false);  // out of every search at once, gone at the end of the frame
      world.destroy(all[i]);
    }
  for (const PieceRecord& p : record.pieces) {
    ObjectRef point =
        board.GridMatrix[static_cast<size_t>(p.point / 5)][static_cast<size_t>(p.point % 5)];
    ObjectRef piece = all[static_cast<size_t>(p.piece)];
    if (!piece) piece = board.ReturnGoat(static_cast<size_t>(p.piece), point);
    GameObject* o = piece.get();
    if (!o) continue;
    o->tag = p.tag;
    o->SetActive(true);
    if (Image* image = o->get<Image>()) {
      image->sprite = p.sprite;
      image->tint = p.tint;
    }
    if (GoatCellInfo* info = o->get<GoatCellInfo>()) info->CurrentCell = point;
    if (p.tag == "Goat") {
      if (GameObject* holder = labelHolder(*o)) holder->SetActive(p.labelShown);
      if (Text* t = labelText(*o)) t->text = p.label;
    }
    // Each piece in turn goes last under the panel, which leaves them in the recorded order.
    o->setParent(board.GamePanel);
    o->setLocalPosition(p.local);
    // Put back, not moved: a tiger passing over goats on its way back would take them.
    if (TriggerArea* area = o->get<TriggerArea>()) area->resetSweep();
  }
  for (size_t at = 0; at < record.counts.size(); ++at)
    if (Adjacents* a = cellOf(board.GridMatrix[at / 5][at % 5])) {
      a->GoatCount = record.counts[at][0];
      a->TigerCount = record.counts[at][1];
    }
  if (Text* t = information(board, 0)) t->text = record.goatsLeft;
  if (Text* t = information(board, 1)) t->text = record.moves;
  return true;
}

}  // namespace tg
