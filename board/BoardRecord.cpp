#include "board/BoardRecord.h"

#include <algorithm>
#include <string_view>

#include "board/GetConnectedCells.h"
#include "platform/Overlap.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace tg {

namespace {

// A live object is named by one slot and generation alone, so the searches below compare those
// and never look an object up.
//
// The index of a live piece among the game's pieces, or -1. The panel holds the pieces mostly in
// the order they were made, so the search starts at `from`, the place after the piece found
// before, and goes round; each piece is there once, so it is found wherever the search starts.
int32_t pieceIndex(const std::vector<ObjectRef>& all, ObjectRef piece, size_t from) {
  const size_t n = all.size();
  for (size_t i = from < n ? from : 0, left = n; left > 0; --left) {
    if (all[i].sameTarget(piece)) return static_cast<int32_t>(i);
    if (++i == n) i = 0;
  }
  return -1;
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

// Where a point's name, which is its label (1 to 25 in rows of five from the top left), says it
// stands: any other name gives a place that the caller's check finds wrong, since only the point
// itself stands at its own place.
uint32_t placeNamed(const std::string& name) {
  const size_t n = name.size();
  const uint32_t first = n > 0 ? static_cast<uint32_t>(name[0] - '0') : 0;
  const uint32_t label = n == 2 ? first * 10 + static_cast<uint32_t>(name[1] - '0') : first;
  return n <= 2 ? label - 1 : 25;
}

// The grid searched for a point, when its name did not tell.
[[gnu::noinline]] int32_t searchGrid(const Grid& grid, ObjectRef point) {
  int32_t at = 0;
  for (const auto& row : grid)
    for (const ObjectRef& p : row) {
      if (p.sameTarget(point)) return at;
      ++at;
    }
  return -1;
}

// Where a point stands in the grid, or -1; made in place in the record's walk over the pieces.
inline int32_t placeOf(const Grid& grid, ObjectRef point) {
  const GameObject* o = point.get();
  if (!o) return -1;
  // The name tells where the point stands; the grid, which holds each point once, is searched
  // only when it does not.
  const uint32_t at = placeNamed(o->name);
  if (at < 25 && grid[at / 5][at % 5].sameTarget(point)) return static_cast<int32_t>(at);
  return searchGrid(grid, point);
}

Text* information(const GetConnectedCells& board, size_t i) {
  return i < board.Informations.size() ? board.Informations[i].get() : nullptr;
}

}  // namespace

int32_t gridIndex(const Grid& grid, ObjectRef point) {
  return placeOf(grid, point);
}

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
  const std::vector<ObjectRef>& all = board.Pieces();
  r.pieceCount = static_cast<int32_t>(all.size());
  if (const GameObject* panel = board.GamePanel.get()) {
    r.pieces.reserve(panel->childCount());
    size_t next = 0;
    for (ObjectRef child : panel->children()) {
      const GameObject* o = child.get();
      if (!o || !o->activeSelf()) continue;
      const int32_t index = pieceIndex(all, child, next);
      if (index < 0) continue;
      next = static_cast<size_t>(index) + 1;
      PieceRecord& p = r.pieces.emplace_back();
      p.piece = index;
      const GoatCellInfo* info = o->get<GoatCellInfo>();
      p.point = info ? placeOf(board.GridMatrix, info->CurrentCell) : -1;
      p.tag = o->tag;
      if (const Image* image = o->get<Image>()) {
        p.sprite = image->sprite;
        p.tint = image->tint;
      }
      p.local = o->localPosition();
      if (std::string_view(o->tag) == "Goat") {
        if (const GameObject* holder = o->child(0).get()) {
          p.labelShown = holder->activeSelf();
          const GameObject* field = holder->child(0).get();
          if (const Text* t = field ? field->get<Text>() : nullptr) p.label = t->text;
        }
      }
    }
  }
  // The points row by row, in the order of the counts.
  auto count = r.counts.begin();
  for (const auto& row : board.GridMatrix)
    for (const ObjectRef& point : row) {
      if (const Adjacents* a = cellOf(point)) *count = {a->GoatCount, a->TigerCount};
      ++count;
    }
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
