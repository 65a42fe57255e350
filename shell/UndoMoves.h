#pragma once

// Taking moves back: each goat move keeps the position it leaves, and Undo (its button, Ctrl+Z or
// Backspace) puts back the position before the last goat move, the tigers' reply taken back with
// it, as many times as there are moves, back to the opening. It is offered only while the goats
// may move in a game that is still being played; otherwise it is refused and nothing happens.
// The game's record is left alone: taking a move back is not a new game.

#include <cstdint>
#include <functional>
#include <vector>

#include "ai/LevelTigers.h"
#include "board/BoardRecord.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "shell/DimmedButton.h"
#include "shell/DrawOffer.h"

namespace tg {

class UndoMoves : public ComponentOf<UndoMoves> {
 public:
  // One position the goats were to move in: the board and what the repetition counters of the
  // tigers' search and of the draw offer knew of the game by then.
  struct Step {
    BoardRecord board;
    LevelTigers::Memory search;
    DrawOffer::Memory draw;
    bool operator==(const Step&) const = default;
  };

  ObjectRef Button;                 // dimmed while nothing can be taken back
  std::function<void()> AfterUndo;  // a move was taken back: the kept game follows

  void Update() override;
  // The position that the goat move being accepted leaves, kept before the move changes it.
  void Record();
  // Puts back the position before the last goat move; false, changing nothing, unless offered.
  bool Undo();
  // True in the goats' turn of a game being played, with a move to take back and no card up.
  bool offered() const;

  // The positions kept, the opening first; a saved game writes them and gives them back.
  const std::vector<Step>& steps() const { return steps_; }
  void setSteps(std::vector<Step> steps) {
    steps_ = std::move(steps);
    dimmedAt_ = 0;
  }
  // The position now, with no piece selected.
  Step current() const;
  // Puts a position back with nothing selected and the threats checked anew; false, changing
  // nothing, when it does not fit this game.
  bool restore(const Step& step);

 private:
  // With the turn the goats' and a move to take back: whether there is a board and no card up
  // that asks something else. Out of line: the per-frame step reaches it in few frames.
  [[gnu::noinline]] bool cardsAllow() const;
  // The button lit as the cards allow, in the goats' turn with a move to take back.
  [[gnu::noinline]] void showAsked();

  std::vector<Step> steps_;
  DimmedButton button_;
  // The world's count of changes of the game's state and of what is shown as a frame last found
  // the turn, or no move to take back, refusing a take-back (0: none found since the moves kept
  // changed).
  uint64_t dimmedAt_ = 0;
};

}  // namespace tg
