#pragma once

// The turn indicator while a move runs its course: from the accepted move to the turn switch two
// seconds later, while every tap is refused, a pulsing shade dims the lit indicator of the side
// that moved, so that the pause never reads as the player's turn. The indicators' own tints are
// left as the turn switch sets them.

#include "platform/Component.h"
#include "platform/KeptRef.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Task.h"

namespace tg {

class MoveUnderway : public ComponentOf<MoveUnderway> {
 public:
  // The shade's opacity swings about kDim by kSwing, kPulseHz times a second.
  static constexpr float kDim = 0.55f;
  static constexpr float kSwing = 0.2f;
  static constexpr double kPulseHz = 1.5;

  ObjectRef Shade;      // drawn over the lit indicator, hidden between moves
  ObjectRef GoatTurn;   // the goats' indicator
  ObjectRef TigerTurn;  // the tigers' indicator

  // The one of the game scene, once started.
  static Ref<MoveUnderway> underway;
  // A move has begun: the step that notices it wakes.
  static void moveBegun();

  void Start() override;
  // Notices a move that has begun, and follows it. Between moves the step rests.
  void Update() override;
  // True while the shade is up.
  bool showing() const;

 private:
  // Pulses the shade every frame until the move's turn switch has run. Started after the turn
  // switch, it resumes after it in the frame when the switch falls due, and so hides the shade
  // before that frame is drawn.
  Task follow(TaskHandle move);

  TaskHandle move_, follower_;
  KeptRef<Image> shadeImage_;
};

}  // namespace tg
