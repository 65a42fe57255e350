#include "board/GetConnectedCells.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <string_view>

#include "ai/TigerAI.h"
#include "board/BoardRecord.h"
#include "board/MoveMarks.h"
#include "board/TransitionsOnGrids.h"
#include "platform/World.h"
#include "threats/ThreatCheck.h"

namespace tg {

namespace {

struct Cell {
  int32_t row = -1;
  int32_t col = -1;
};

// What FindAdjacent lists for each point in turn, read straight off the grid: the diagonals of a
// point that has them, then across and up and down, each up to `reach` steps and two at most.
// Returns the last point of the grid, or none.
Cell listLinesOfPoints(const Grid& grid, int32_t reach) {
  static constexpr Direction kOrder[] = {
      Direction::DiagonalTopLeft,     Direction::DiagonalBottomLeft, Direction::DiagonalTopRight,
      Direction::DiagonalBottomRight, Direction::HorizontalLeft,     Direction::HorizontalRight,
      Direction::VerticalTop,         Direction::VerticalBottom};
  const int32_t steps = reach == 1 ? 1 : 2;
  Cell last;
  for (int32_t row = 0; row < 5; ++row)
    for (int32_t col = 0; col < 5; ++col) {
      const GameObject* point = grid[row][col].get();
      if (!point) continue;
      last = {row, col};
      Adjacents* cell = point->get<Adjacents>();
      if (!cell) continue;
      cell->AdjacentsCells.reserve(cell->AdjacentsCells.size() + 16);  // two along each line
      for (size_t line = (labelOf(*point) & 1) ? 0 : 4; line < std::size(kOrder); ++line) {
        const Step step = stepOf(kOrder[line]);
        for (int32_t s = 1; s <= steps; ++s) {
          const int32_t r = row + s * step.row;
          const int32_t c = col + s * step.col;
          if (r < 0 || r > 4 || c < 0 || c > 4) break;
          if (grid[r][c]) cell->AdjacentsCells.push_back(grid[r][c]);
        }
      }
    }
  return last;
}

// Whether a piece on the live point could step along one of its lines onto an empty point: the
// free steps of the lines that FindTwoCellLines gives the point, read straight off the grid and
// given up at the first. A point the grid does not hold reads its lines from row 0, column 0.
bool hasFreeStep(ObjectRef point, const GameObject& p, const Grid& grid) {
  const int32_t at = std::max(gridIndex(grid, point), 0);
  const int32_t row = at / 5, col = at % 5;
  const bool diagonals = hasDiagonals(p);
  for (int d = 0; d < 8; ++d) {
    const Direction line = static_cast<Direction>(d);
    if (isDiagonal(line) && !diagonals) continue;
    const Step step = stepOf(line);
    const int32_t r = row + step.row, c = col + step.col;
    if (r < 0 || r > 4 || c < 0 || c > 4) continue;
    const Adjacents* to = cellOf(grid[r][c]);
    if (to && to->GoatCount == 0 && to->TigerCount == 0) return true;
  }
  return false;
}

}  // namespace

Stated<bool> GetConnectedCells::GameOver = false;
Stated<bool> GetConnectedCells::Playable = true;
int32_t GetConnectedCells::SeachFor = 2;
Ref<GetConnectedCells> GetConnectedCells::getConnected;
std::vector<ObjectRef> GetConnectedCells::TempGoatCells;

void GetConnectedCells::ResetStatics() {
  GameOver = false;
  Playable = true;
  SeachFor = 2;
  getConnected = {};
  TempGoatCells.clear();
  MoveMarks::marks = {};  // the marks follow TempGoatCells
}

void GetConnectedCells::Start() {
  GameOver = false;
  Playable = true;
  const std::string dir = world().services().persistentDataPath();
  FilePath = dir + "/Score.txt";
  MovesStore = dir + "/MovesStore.txt";
  TempGoatCells.clear();
  getConnected = gameObject().ref();

  GameObject* parent = ConnectedCellsParent.get();
  assert(parent && parent->childCount() >= 25);
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col) {
      GridMatrix[row][col] = parent->child(static_cast<size_t>(k));
      k += 1;
    }
  k = 0;
  if (const Cell last = listLinesOfPoints(GridMatrix, SeachFor); last.row >= 0) {
    // Where FindAdjacent, walking each point in turn, would have left its walk.
    posRow = HoldInstanceRow = last.row;
    posCol = HoldInstanceCol = last.col;
  }

  PutGoatsOnBoard();
  PutTigersOnBoard();
  RestartThreatCheck();
  GetStoredData();
}

StatsStore GetConnectedCells::store() const {
  World* w = &world();
  return {FilePath, MovesStore, [w](const std::string& line) { w->log(line); }};
}

void GetConnectedCells::RestartThreatCheck() {
  world().stopTask(threat);
  threat = {};
  ThreatCheck* checker = ThreatCheck::threatCheck.get();
  if (!checker) return;
  threat = world().startTask(gameObject().ref(),
                             checker->StartCheckingThereats(piecesTagged("Tiger"), GridMatrix));
}

void GetConnectedCells::Update() {
  // A pass leaves nothing to do until the game's state or what is shown changes, or a point's
  // count moves, which stirs the step: it rests until then. It rests before the work, so that a
  // change the work makes itself brings it back. The turn is compared once, and the trapped
  // tigers are looked at only once a watched count has moved.
  restUntilChange();
  const std::string_view turn = TransitionsOnGrids::TurnFor.value();
  const bool goats = turn == "Goat";
  // Most frames send no tigers and find no watched count moved: they call nothing but the check
  // of the goats' moves, and keep nothing on the stack.
  if ((!goats && NotSent) || watchedChanges != releasesSeen_) [[unlikely]]
    return updateAfterChange(goats, turn);
  if (!goats) {
    goatMovesChecked_ = false;
    return;
  }
  NotSent = true;
  checkGoatMovesOnce();
}

void GetConnectedCells::updateAfterChange(bool goats, std::string_view turn) {
  if (goats) {
    NotSent = true;
  } else {
    if (NotSent && turn == "Tiger") sendTigers();
    goatMovesChecked_ = false;
  }
  if (watchedChanges != releasesSeen_) ReleaseTrappedTigers();
  if (goats) checkGoatMovesOnce();
}

void GetConnectedCells::sendTigers() {
  NotSent = false;
  if (TigerAI* ai = TigerAI::tigerAI.get()) ai->CheckForTigers(piecesTagged("Tiger"), GridMatrix);
}

void GetConnectedCells::checkGoatMoves() {
  goatMovesChecked_ = true;
  if (!GoatsCanMove()) {
    if (TransitionsOnGrids* t = TransitionsOnGrids::transitions.get()) t->PassTurn();
  }
}

const std::vector<GameObject*>& GetConnectedCells::shownPieces() const {
  const uint64_t shown = world().shownChanges();
  if (shownPiecesSeen_ != shown) {
    // Emptied and filled again within the room it keeps: nothing is allocated or cleared.
    shownPieces_.clear();
    for (ObjectRef piece : pieces_)
      if (GameObject* o = piece.get(); o && o->activeInHierarchy()) shownPieces_.push_back(o);
    shownPiecesSeen_ = shown;
  }
  return shownPieces_;
}

std::vector<ObjectRef> GetConnectedCells::piecesTagged(std::string_view tag) const {
  std::vector<ObjectRef> out;
  // Room for every tiger at once; the goats, asked for rarely, may take more.
  out.reserve(8);
  for (const GameObject* o : shownPieces())
    if (std::string_view(o->tag) == tag) out.push_back(o->ref());
  return out;
}

GetConnectedCells::PieceCounts GetConnectedCells::countTigersAndGoats() const {
  PieceCounts n;
  for (const GameObject* o : shownPieces()) {
    const std::string_view tag = o->tag;
    n.tigers += tag == "Tiger";
    n.goats += tag == "Goat";
  }
  return n;
}

bool GetConnectedCells::GoatsCanMove() const {
  // Any goat will do, so the pieces are read in their own order.
  for (const GameObject* goat : shownPieces()) {
    if (std::string_view(goat->tag) != "Goat") continue;
    const GoatCellInfo* info = goat->get<GoatCellInfo>();
    ObjectRef cell = info ? info->CurrentCell : ObjectRef{};
    const GameObject* point = cell.get();
    const Adjacents* here = point ? point->get<Adjacents>() : nullptr;
    if (!here || here->GoatCount <= 0) continue;  // a captured goat waiting to be removed
    if (hasFreeStep(cell, *point, GridMatrix)) return true;
  }
  return false;
}

// --- lines of a point ---

void GetConnectedCells::scan(Slots& buffer, Step step) {
  // From the point found, up to SeachFor steps and two at most, while the line stays on the board.
  const int32_t steps = SeachFor == 1 ? 1 : 2;
  for (int32_t s = 1; s <= steps; ++s) {
    const int32_t row = HoldInstanceRow + s * step.row;
    const int32_t col = HoldInstanceCol + s * step.col;
    if (row < 0 || row > 4 || col < 0 || col > 4) break;
    buffer[static_cast<size_t>(s - 1)] = GridMatrix[row][col];
  }
}

void GetConnectedCells::FindAdjacent(ObjectRef Selected, bool forGoat) {
  const GameObject* point = Selected.get();
  if (!point) return;
  const int32_t label = labelOf(*point);
  // The point is alive, so a point of the grid equals it only as the same object.
  for (int row = 0, found = 0; row < 5 && !found; ++row)
    for (int col = 0; col < 5; ++col)
      if (GridMatrix[row][col].sameTarget(Selected)) {
        posRow = HoldInstanceRow = row;
        posCol = HoldInstanceCol = col;
        found = 1;
        break;
      }
  k = 0;
  if (label & 1) {
    scan(DiagonalTopLeft, stepOf(Direction::DiagonalTopLeft));
    scan(DiagonalTopRight, stepOf(Direction::DiagonalTopRight));
    scan(DiagonalBottomLeft, stepOf(Direction::DiagonalBottomLeft));
    scan(DiagonalBottomRight, stepOf(Direction::DiagonalBottomRight));
  }
  scan(HorizontalRight, stepOf(Direction::HorizontalRight));
  scan(HorizontalLeft, stepOf(Direction::HorizontalLeft));
  scan(VerticalTop, stepOf(Direction::VerticalTop));
  scan(VerticalBottom, stepOf(Direction::VerticalBottom));
  posRow = HoldInstanceRow;
  posCol = HoldInstanceCol;
  k = 0;
  if (forGoat)
    FillUpForGoats();
  else
    FillUpAdjacents(Selected);
}

void GetConnectedCells::FillUpAdjacents(ObjectRef Selected) {
  Adjacents* cell = cellOf(Selected);
  if (cell) {
    cell->AdjacentsCells.reserve(cell->AdjacentsCells.size() + 16);  // at most two along each line
    for (const Slots* buffer :
         {&DiagonalTopLeft, &DiagonalBottomLeft, &DiagonalTopRight, &DiagonalBottomRight,
          &HorizontalLeft, &HorizontalRight, &VerticalTop, &VerticalBottom})
      for (const ObjectRef& slot : *buffer)
        if (slot) cell->AdjacentsCells.push_back(slot);
  }
  flushOut();
}

void GetConnectedCells::FillUpForGoats() {
  for (const Slots* buffer :
       {&DiagonalTopLeft, &DiagonalBottomLeft, &DiagonalTopRight, &DiagonalBottomRight,
        &HorizontalLeft, &VerticalTop, &HorizontalRight, &VerticalBottom})
    if ((*buffer)[0]) TempGoatCells.push_back((*buffer)[0]);
  MoveMarks::goatChosen();
  flushOut();
}

void GetConnectedCells::flushOut() {
  for (Slots* buffer :
       {&DiagonalTopLeft, &DiagonalTopRight, &DiagonalBottomLeft, &DiagonalBottomRight,
        &VerticalTop, &VerticalBottom, &HorizontalLeft, &HorizontalRight})
    buffer->fill(ObjectRef{});
}

}  // namespace tg
