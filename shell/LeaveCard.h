#pragma once

// Leaving a game that is still being played counts it as lost, so Back, Restart and Escape ask
// first: "Leave this game? It counts as lost." Stay closes the card and the game plays on as it
// was; Leave goes the way the button would have gone. A finished game is left at once.

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace tg {

class ScreenFlowHandler;

class LeaveCard : public ComponentOf<LeaveCard> {
 public:
  // The two ways out of the game screen that a card may stand in front of.
  enum class Way { Back, Restart };

  static Ref<LeaveCard> leaveCard;
  // Whether an unfinished game asks before it is left (the game's own way); off, every way out
  // acts at once, as the driver's old words expect.
  static bool AskFirst;
  static void ResetStatics();

  ObjectRef Card;  // the question and its two buttons
  Ref<ScreenFlowHandler> Flow;

  void Start() override;
  void Update() override;
  // Back or Restart was pressed: the card in an unfinished game that asks first, else the way out.
  void Ask(Way way);
  void Leave();
  void Stay();
  bool asking() const;

 private:
  void go(Way way);
  Way pending_ = Way::Back;
};

}  // namespace tg
