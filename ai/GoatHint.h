#pragma once

// The goats' hint: in the goats' turn, the Hint button has the search look for their best move and
// then marks the goat to move and the point to move it to. Nothing on the board moves and nothing
// of the game changes; the marks go as soon as the player selects a piece or the turn ends.

#include <cstdint>

#include "engine/Search.h"
#include "platform/Component.h"
#include "platform/KeptRef.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "shell/DimmedButton.h"

namespace tg {

class GetConnectedCells;

class GoatHint : public ComponentOf<GoatHint> {
 public:
  static constexpr int64_t kNodesPerFrame = 8000;
  static constexpr engine::SearchLimits kLimits{.depth = 6, .nodes = 120'000};
  static Ref<GoatHint> goatHint;

  ObjectRef Button;     // dimmed outside the goats' turn
  ObjectRef GoatMark;   // around the goat to move
  ObjectRef PointMark;  // on the point to move it to

  void Start() override;
  void Update() override;
  // The button's press: starts the search, or does nothing outside the goats' turn.
  void Ask();
  // The marked move as points of the model, while the marks are up.
  bool shown(int& from, int& to) const;

 private:
  // Whether the game waits for the goats' move; and whether they may move on `board`, the game's
  // board or none.
  static bool goatsToMove();
  static bool goatsMayMove(const GetConnectedCells* board) { return goatsToMove() && board; }
  // The search's work of this frame, and the marks, while a search is under way or a hint shown.
  [[gnu::noinline]] void follow();
  // The frame's step once the board or the button may resolve anew.
  [[gnu::noinline]] void lookUp();
  void hide();

  engine::Search search_;
  engine::Position asked_;
  bool searching_ = false, showing_ = false;
  int from_ = -1, to_ = -1;
  KeptRef<GetConnectedCells> board_;
  DimmedButton button_;
  // The world's count of changes of the game's state and of what is shown as the button's light
  // was last found (0: none found yet, or a search or a hint to follow), and the board's reference
  // it was found for; the button keeps the light itself.
  uint64_t litAt_ = 0;
  ObjectRef boardSeen_;
};

}  // namespace tg
