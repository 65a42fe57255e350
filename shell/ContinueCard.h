#pragma once

// A game in progress outlives the window: at rest after every move it is kept in SavedGame.txt,
// and when the game screen opens on a kept game the player is asked "Continue the last game?".
// Continue lays the board out as it was and plays on with the side to move; New game counts the
// kept game as lost, as leaving it would have, and opens a fresh board of the tigers chosen. The
// file goes when the game ends or is left. A file that holds no game is passed over with one log
// line, and written over at the next move.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Players.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"
#include "shell/SavedGame.h"
#include "shell/UndoMoves.h"

namespace tg {

class ContinueCard : public ComponentOf<ContinueCard> {
 public:
  static Ref<ContinueCard> continueCard;
  // Whether games are kept and offered again. The window game turns it on; off, as a fresh start
  // of the classes and the driver's old words have it, nothing is written or asked.
  static bool Enabled;
  static void ResetStatics();

  ObjectRef Card;       // the question and its two buttons
  Ref<Text> LevelText;  // "Classic tigers", under the tigers' indicator
  Ref<UndoMoves> Undo;  // its moves to take back are kept with the game

  // Reads the kept game before the board is laid out, so that the opening has its tigers.
  void Start() override;
  // Lays the kept game out over the opening in the first frame; forgets a game that has ended.
  void Update() override;
  void Continue();
  void NewGame();
  bool asking() const;
  // The game is at rest after a move, a pass or a move taken back: kept, or forgotten once it is
  // over.
  void Keep();
  // The kept game is gone for good: it ended, or it was left.
  void Forget();

 private:
  // What the per-frame step does once each: lays out the kept game, and forgets it at the end.
  [[gnu::noinline]] void settle();
  std::string path() const;
  bool writable() const;
  void layOut();
  // Back to the tigers and level the player chose, on a fresh board.
  void freshBoard();

  std::optional<SavedGame> saved_;
  int32_t chosenTigers_ = 0;
  engine::TigerLevel chosenLevel_ = engine::TigerLevel::Classic;
  bool laidOut_ = false, over_ = false, failing_ = false;
};

}  // namespace tg
