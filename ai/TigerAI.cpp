/*
 * Chooses and plays the tigers' move in passes. CheckForTigers() empties the candidates and starts
 * one task per tiger; a frame later each task files what its tiger can do and raises countCheck.
 * When the count equals the size of Prioritize, Update() calls play(), which picks a candidate and
 * moves it through TransitionsOnGrids. Each list holds the tigers to draw from and its map their
 * destinations, so a list and its map must be filled and cleared together.
 */
#include "ai/TigerAI.h"

#include <algorithm>

#include "ai/TwoCellLines.h"
#include "board/GetConnectedCells.h"
#include "board/TransitionsOnGrids.h"
#include "platform/World.h"

namespace tg {

Ref<TigerAI> TigerAI::tigerAI;

void TigerAI::ResetStatics() {
  tigerAI = {};
}

bool PieceMap::Add(ObjectRef key, ObjectRef value) {
  if (contains(key)) return false;
  entries_.emplace_back(key, value);
  return true;
}

// A tiger without an entry gives an empty reference.
ObjectRef PieceMap::at(ObjectRef key) const {
  for (const auto& [k, v] : entries_)
    if (k == key) return v;
  return {};
}

bool PieceMap::contains(ObjectRef key) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e.first == key; });
}

namespace {
using D = Direction;
// The first line that fits is the only one kept: a tiger that can capture both upwards and to the
// left records VerticalTop.
constexpr std::array<Direction, 8> kCaptureOrder = {
    D::DiagonalTopLeft, D::DiagonalBottomLeft, D::DiagonalBottomRight, D::DiagonalTopRight,
    D::VerticalTop,     D::VerticalBottom,     D::HorizontalLeft,      D::HorizontalRight};
constexpr std::array<Direction, 8> kForkOrder = {
    D::DiagonalTopLeft, D::DiagonalTopRight, D::DiagonalBottomLeft, D::DiagonalBottomRight,
    D::VerticalTop,     D::VerticalBottom,   D::HorizontalLeft,     D::HorizontalRight};
// The capture from a fork candidate and the plain step share one order.
constexpr std::array<Direction, 8> kStepOrder = {
    D::DiagonalTopLeft, D::DiagonalBottomLeft, D::DiagonalTopRight, D::DiagonalBottomRight,
    D::VerticalTop,     D::VerticalBottom,     D::HorizontalLeft,   D::HorizontalRight};
}  // namespace

void TigerAI::Start() {
  tigerAI = gameObject().ref();
}

void TigerAI::CheckForTigers(std::vector<ObjectRef> Tigers, const Grid& GridMatrix) {
  EdibleDict.Clear();
  AdjacentsDict.Clear();
  EdibleList.clear();
  AdjacentsList.clear();
  ForkDict.Clear();
  ForkList.clear();
  Prioritize = std::move(Tigers);
  wakeStep();
  // Tasks left from an earlier pass would file their tigers in the lists just cleared and raise
  // the count.
  for (TaskHandle h : AiProcess) world().stopTask(h);
  AiProcess.clear();
  for (ObjectRef tiger : *Prioritize)
    AiProcess.push_back(world().startTask(gameObject().ref(), AI(tiger, GridMatrix)));
}

// The grid is taken by value because the task resumes after its caller has returned, when a
// reference could dangle.
Task TigerAI::AI(ObjectRef Selected, Grid GridMatrix) {
  co_await NextFrame{};
  CheckForAdjacentsAndAi(Selected, GridMatrix);
}

// A capture skips the search for forks but not the plain step; a fork ends the analysis before it.
void TigerAI::CheckForAdjacentsAndAi(ObjectRef Selected, const Grid& GridMatrix) {
  const TwoCellLines lines = FindTwoCellLines(currentCellOf(Selected), GridMatrix);
  bool captured = false;
  for (Direction d : kCaptureOrder)
    if (IsCaptureLine(lines[d])) {
      EdibleDict.Add(Selected, lines[d].slots[1]);
      EdibleList.push_back(Selected);
      captured = true;
      break;
    }
  if (!captured) {
    bool forked = false;
    // CheckFork() answers false when it has found and recorded a fork, hence the negation.
    for (Direction d : kForkOrder)
      if (IsFreeStep(lines[d]) && !CheckFork(Selected, lines[d].slots[0], GridMatrix)) {
        forked = true;
        break;
      }
    // This exit must count the tiger too, or countCheck would stay short of the pass's size and
    // the turn would never be played.
    if (forked) {
      // A tiger with a fork gets no plain step.
      lookedAt();
      return;
    }
  }
  for (Direction d : kStepOrder)
    if (IsFreeStep(lines[d])) {
      AdjacentsDict.Add(Selected, lines[d].slots[0]);
      AdjacentsList.push_back(Selected);
      break;
    }
  lookedAt();
}

void TigerAI::lookedAt() {
  countCheck = wrapAdd(countCheck, 1);
  wakeStep();
}

// Looks one move ahead without moving anything: the capture lines are taken from poToFind with the
// counts as they stand.
bool TigerAI::CheckFork(ObjectRef Selected, ObjectRef poToFind, const Grid& GridMatrix) {
  const TwoCellLines lines = FindTwoCellLines(poToFind, GridMatrix);
  for (Direction d : kStepOrder)
    if (IsCaptureLine(lines[d])) {
      ForkDict.Add(Selected, poToFind);
      ForkList.push_back(Selected);
      return false;
    }
  return true;
}

void TigerAI::Update() {
  // Only a new list of tigers or another tiger looked at can make the turn ready.
  restStep();
  // Three tigers are ready when the count reaches 3; an empty list matches a count of 0 at once,
  // which lets play() handle a turn without tigers to analyse.
  if (Prioritize && countCheck == static_cast<int32_t>(Prioritize->size())) play();
}

void TigerAI::play() {
  world().log("Going to eat");
  countCheck = 0;
  // A pass is taken once; the next turn's pass replaces it. Without this a pass over no tigers
  // would be taken again in every frame.
  Prioritize.reset();

  ObjectRef tiger, destination;
  const bool canMove = !EdibleList.empty() || !ForkList.empty() || !AdjacentsList.empty();
  // If ChooseInstead declines, whatever it wrote to the two references is overwritten by the
  // branch taken below.
  if (canMove && ChooseInstead && ChooseInstead(tiger, destination)) {
    world().log("Going to the level's move");
  } else if (!EdibleList.empty()) {
    // The draw is among tigers, not captures: a tiger with two captures is listed once.
    tiger = EdibleList[static_cast<size_t>(
        world().random().range(static_cast<int>(EdibleList.size())))];
    destination = EdibleDict.at(tiger);
  } else if (!ForkList.empty()) {
    world().log("Going to fork");
    tiger =
        ForkList[static_cast<size_t>(world().random().range(static_cast<int>(ForkList.size())))];
    destination = ForkDict.at(tiger);
  } else if (!AdjacentsList.empty()) {
    world().log("Going to adjacents");
    tiger = AdjacentsList[static_cast<size_t>(
        world().random().range(static_cast<int>(AdjacentsList.size())))];
    destination = AdjacentsDict.at(tiger);
  } else {
    // Free tigers with no move at all pass, or the game would wait for ever.
    if (!GetConnectedCells::GameOver && !world().findAllWithTag("Tiger").empty())
      if (TransitionsOnGrids* t = TransitionsOnGrids::transitions.get()) t->PassTurn();
    return;
  }
  if (TransitionsOnGrids* t = TransitionsOnGrids::transitions.get()) {
    // Transit() is given only the destination, so the piece must be selected first.
    t->SelectedObject(tiger);
    t->Transit(destination);
  }
}

}  // namespace tg
