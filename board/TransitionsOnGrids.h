#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/Board.h"
#include "platform/Task.h"
#include "platform/Widgets.h"

namespace tg {

// Turns taps (and the tiger AI's choices) into moves: selection, the accepted move, the glide,
// and a course later (two seconds at Normal speed, one at Fast) the turn switch and one
// end-of-move check per free tiger.
class TransitionsOnGrids : public ComponentOf<TransitionsOnGrids> {
 public:
  ObjectRef SelectedOne;
  ObjectRef PrevObject;
  bool AllowMove = false;
  ObjectRef _Destination;
  float _Speed = 5;
  // A glide that has come this close to its point ends on it: a quarter of a unit is half a pixel
  // on a screen twice the board's own size, so the last step is never seen as a jump.
  static constexpr float kGlideEndsWithin = 0.25f;
  std::string TigerSelected = "tiger_selected";
  std::string GoatSelected = "goat_selected";
  std::string TigerNormal = "tiger";
  std::string GoatNormal = "goat";
  std::vector<TaskHandle> _Global;
  static Stated<std::string> TurnFor;
  // Whether TurnFor reads "Goat" (else "Tiger"): compared as a view, which costs no call.
  static bool goatsTurn() { return TurnFor == "Goat"; }
  std::array<Color, 2> Turns{};
  Ref<Image> GoatTurn;
  Ref<Image> TigerTurn;
  static Ref<TransitionsOnGrids> transitions;
  TaskHandle _GlobalHolder;
  // Called once a move's course has run out and its end-of-move checks are done, and after a
  // pass: the game is at rest. Nothing by default.
  std::function<void()> AtRest;
  // Runs as a goat move is accepted, before it changes anything (the undo keeps the position
  // it leaves); nothing by default.
  std::function<void()> BeforeGoatMove;

  static void ResetStatics();

  void Start() override;
  // The glide of the selected piece toward the destination.
  void Update() override;

  // Chooses the piece to move; refused while input is off or when it is the other side's piece.
  void SelectedObject(ObjectRef obj);
  // Moves the selected piece to the point `trn`; refused unless the move is legal for it.
  void Transit(ObjectRef trn);
  // True when the selected piece is a goat that Transit would move to `trn` now: one of its line
  // neighbours, and empty.
  bool GoatMayMoveTo(ObjectRef trn) const;
  // The turn switch, a course after a move.
  Task WipeOutPrev();
  // The end-of-move check of one tiger, a course after a move.
  Task CheckGameOver(ObjectRef obj);

  // The side to move now, with its indicator lit: a game laid out again plays on from its turn.
  void ShowTurn(bool tigersToMove);
  // The side to move has no move: the turn goes to the other side as after a move.
  void PassTurn();
  // How many times faster than Normal the move under way runs (the speed setting when it began).
  double coursePace() const { return pace_; }
  // The game time at which the move under way falls due for its turn switch and checks.
  double courseEndsAt() const { return courseEnds_; }

 private:
  void setSprite(ObjectRef piece, const std::string& sprite);
  double courseSeconds() const;
  void tintIndicators(bool tigersToMove);
  // Started after the end-of-move checks, so that it runs after them when they fall due.
  Task Rest();
  TaskHandle rest_;

  // What the glide found in its last frame: the piece and its point, the place of the piece's
  // parent and of the point, and whether a goat's stack label is gone. Kept while the same move
  // glides and nothing but the glide moved, and nothing was shown, hidden, made or destroyed,
  // since: the same lookups would find the same.
  struct Glide {
    GameObject* piece = nullptr;
    const GameObject* dest = nullptr;
    ObjectRef selected;
    ObjectRef destination;
    bool parented = false;
    Vec2 base;
    Vec2 there;
    bool labelGone = false;
    uint64_t shown = 0;
    uint64_t places = 0;
  };
  bool glideKept() const;
  // Looks up the piece, its point and its parent afresh; false when there is none to glide.
  [[gnu::noinline]] bool findGlide();
  // Hides the stack label of a goat that has moved.
  [[gnu::noinline]] void dropLabel(GameObject& goat);
  // Notes the world's counts as the glide's step leaves them.
  void keepGlide();
  Glide glide_;
  std::string logLine_;
  // Set as a glide puts its piece on its point, until the next move is accepted.
  bool glideEnded_ = false;

  // How many times faster than Normal the move under way runs: taken from the speed setting as
  // the move is accepted, so that its glide and its waits agree even if the setting changes.
  double pace_ = 1;
  double courseEnds_ = 0;
};

}  // namespace tg
