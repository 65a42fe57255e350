#include "ai/LevelTigers.h"

#include <string>

#include "ai/BoardPosition.h"
#include "ai/TigerAI.h"
#include "ai/TigerLevels.h"
#include "board/TransitionsOnGrids.h"
#include "platform/World.h"
#include "shell/GameSpeed.h"

namespace tg {

Ref<LevelTigers> LevelTigers::levelTigers;

namespace {

// A faster course has fewer frames: each does more of the search, so that the tigers find the
// same move at either speed.
int64_t nodesThisFrame() {
  return static_cast<int64_t>(static_cast<double>(LevelTigers::kNodesPerFrame) * GameSpeed::pace());
}

// The goat move that turned `before` into `after`, or a pass when the counts do not show one.
engine::Move goatMoveBetween(const engine::Position& before, const engine::Position& after) {
  engine::Move m;
  for (int at = 0; at < engine::kPoints; ++at) {
    const int was = before.goats[static_cast<size_t>(at)],
              is = after.goats[static_cast<size_t>(at)];
    if (is == was - 1) m.from = static_cast<int8_t>(at);
    if (is == was + 1) m.to = static_cast<int8_t>(at);
  }
  return m.from == engine::kNone ? engine::Move{} : m;
}

}  // namespace

void LevelTigers::Start() {
  levelTigers = gameObject().ref();
  level_ = TigerLevels::Chosen;
  // The Classic tigers are the game's own: this step has nothing to do in their game.
  if (level_ == engine::TigerLevel::Classic) {
    restStep();
    return;
  }
  // Equal moves are told apart by a seed of the game, so that games differ but replay exactly.
  random_.seed(static_cast<uint32_t>(world().random().range(1 << 30)));
  if (TigerAI* ai = TigerAI::tigerAI.get()) {
    Ref<LevelTigers> self = gameObject().ref();
    ai->ChooseInstead = [self](ObjectRef& tiger, ObjectRef& destination) {
      LevelTigers* level = self.get();
      return level && level->Choose(tiger, destination);
    };
  }
}

void LevelTigers::remember(const engine::Position& p) {
  if (p.goatsLeft != historyGoats_) history_.clear();  // no earlier position can come again
  historyGoats_ = p.goatsLeft;
  history_.push_back(p.key());
}

void LevelTigers::recall(const Memory& m) {
  history_ = m.history;
  historyGoats_ = m.goats;
  waiting_ = m.waiting;
  prepared_ = false;
  if (const GetConnectedCells* board = GetConnectedCells::getConnected.get())
    before_ = boardPosition(*board);
}

void LevelTigers::Update() {
  if (level_ == engine::TigerLevel::Classic || GetConnectedCells::GameOver) return;
  const GetConnectedCells* board = GetConnectedCells::getConnected.get();
  if (!board) return;
  if (!TransitionsOnGrids::goatsTurn()) {
    if (prepared_ && !search_.done()) search_.work(nodesThisFrame());
    return;
  }
  if (GetConnectedCells::Playable) {  // the goats are thinking, on a board that stays as it is
    if (!waiting_) {
      before_ = boardPosition(*board);
      remember(before_);
      waiting_ = true;
      prepared_ = false;
    }
    return;
  }
  if (waiting_) {  // the goats' move was accepted in this frame or the one before
    waiting_ = false;
    const engine::Position now = boardPosition(*board);
    const engine::Move move = goatMoveBetween(before_, now);
    root_ = before_;
    engine::play(root_, move);
    prepared_ = !move.pass() && root_.goats == now.goats;
    if (prepared_ && level_ != engine::TigerLevel::Beginner) {
      search_.shuffleRootMoves(static_cast<uint32_t>(random_.range(1 << 30)) + 1);
      search_.setWeights(engine::weightsOf(level_));
      search_.begin(root_, engine::searchLimitsOf(level_), history_);
    }
  }
  if (prepared_ && !search_.done()) search_.work(nodesThisFrame());
}

bool LevelTigers::Choose(ObjectRef& tiger, ObjectRef& destination) {
  const GetConnectedCells* board = GetConnectedCells::getConnected.get();
  if (!board || GetConnectedCells::GameOver || level_ == engine::TigerLevel::Classic) return false;
  const engine::Position now = boardPosition(*board);
  engine::Move m;
  if (level_ == engine::TigerLevel::Beginner) {
    m = engine::beginnerTigerMove(now, random_);
  } else if (prepared_ && root_ == now) {
    if (!search_.done())
      world().log("The tigers moved on what they had found at depth " +
                  std::to_string(search_.depth()));
    m = search_.best();
  } else {
    // Not foreseen (the goats passed): a short search on the spot.
    search_.shuffleRootMoves(static_cast<uint32_t>(random_.range(1 << 30)) + 1);
    search_.setWeights(engine::weightsOf(engine::TigerLevel::Strong));
    m = search_.run(now, engine::searchLimitsOf(engine::TigerLevel::Strong), history_);
  }
  prepared_ = false;
  remember(now);
  if (m.pass()) return false;
  tiger = tigerPiece(*board, m.tiger);
  destination = boardPoint(*board, m.to);
  return tiger && destination;
}

}  // namespace tg
