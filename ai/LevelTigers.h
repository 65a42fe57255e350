#pragma once

// The tigers of the chosen level, when it is not Classic. As soon as the goats' move is accepted
// the position the tigers will face is known (the rules of the two-second course decide it), so
// a searching level thinks then, a few thousand positions a frame, and hands its move to the
// tiger AI in the very frame the game's own tigers would move: the rules and their timing stay
// the game's. The Beginner chooses on the spot.

#include <cstdint>
#include <vector>

#include "engine/Players.h"
#include "engine/Search.h"
#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/Ref.h"

namespace tg {

class LevelTigers : public ComponentOf<LevelTigers> {
 public:
  // Positions searched in one frame at Normal speed: about a millisecond or two on a desktop.
  static constexpr int64_t kNodesPerFrame = 8000;
  static Ref<LevelTigers> levelTigers;

  void Start() override;
  // Works out the level's reply while the goats think; rests for good in a game of the Classic
  // tigers.
  void Update() override;
  // The level's move for the tigers on the board now, as the piece to move and its destination;
  // false leaves the move to the game's own tigers.
  bool Choose(ObjectRef& tiger, ObjectRef& destination);

  // What the level remembers of the game: the positions since the last capture that the search
  // treats as repeated, and whether the goats' position now is among them yet.
  struct Memory {
    std::vector<uint64_t> history;
    int32_t goats = -1;
    bool waiting = false;
    bool operator==(const Memory&) const = default;
  };
  Memory memory() const { return {history_, historyGoats_, waiting_}; }
  // Back to a memory taken earlier in the goats' turn, for the board as it stands now.
  void recall(const Memory& m);

  engine::TigerLevel level() const { return level_; }
  // The search of the move under way (for tests and the frame log).
  const engine::Search& search() const { return search_; }

 private:
  void remember(const engine::Position& p);

  engine::TigerLevel level_ = engine::TigerLevel::Classic;
  engine::Search search_;
  Random random_;
  engine::Position before_, root_;
  bool waiting_ = false, prepared_ = false;
  // The game's positions since its last capture: the search treats a return to one as a draw.
  std::vector<uint64_t> history_;
  int historyGoats_ = -1;
};

}  // namespace tg
