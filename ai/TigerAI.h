#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "platform/Task.h"

namespace tg {

// A map from tiger to board point that keeps the order of insertion and refuses a second entry
// for the same tiger.
class PieceMap {
 public:
  bool Add(ObjectRef key, ObjectRef value);
  ObjectRef at(ObjectRef key) const;
  bool contains(ObjectRef key) const;
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  std::vector<std::pair<ObjectRef, ObjectRef>> entries_;
};

// Plays the tigers: one analysis per free tiger, a frame after the turn began; then a capture if
// any tiger has one, else a fork, else a plain step, of a random tiger among those that have it.
class TigerAI : public ComponentOf<TigerAI> {
 public:
  std::optional<std::vector<ObjectRef>> Prioritize;
  static Ref<TigerAI> tigerAI;
  PieceMap EdibleDict, AdjacentsDict, ForkDict;
  std::vector<ObjectRef> EdibleList, AdjacentsList, ForkList;
  int32_t countCheck = 0;
  std::vector<TaskHandle> AiProcess;
  // Another player of the tigers (a chosen level): given the turn's analysis is done and some
  // tiger can move, it may name the piece to move and its destination. Empty: the game's own.
  std::function<bool(ObjectRef& tiger, ObjectRef& destination)> ChooseInstead;

  static void ResetStatics();

  void Start() override;
  // Takes the results of a finished pass and plays the chosen move. The step rests until a pass
  // begins or one of its tigers is looked at.
  void Update() override;
  // Starts an analysis pass over these tigers.
  void CheckForTigers(std::vector<ObjectRef> Tigers, const Grid& GridMatrix);
  // The timed task of one tiger's analysis: waits a frame, then analyses.
  Task AI(ObjectRef Selected, Grid GridMatrix);
  // Records at most one capture, one fork and one plain step for the tiger.
  void CheckForAdjacentsAndAi(ObjectRef Selected, const Grid& GridMatrix);
  // False when stepping to poToFind would give the tiger a capture (the fork is recorded).
  bool CheckFork(ObjectRef Selected, ObjectRef poToFind, const Grid& GridMatrix);

 private:
  // Plays the move that the finished pass chose, or passes.
  [[gnu::noinline]] void play();
  // Counts one more tiger of the pass looked at, which may make the turn ready.
  void lookedAt();
};

}  // namespace tg
