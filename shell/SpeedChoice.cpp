/*
 * Lights the button of GameSpeed::Chosen; a press hands the speed to GameSpeed::Choose, passes the
 * outcome to answerChoice and relights the row without waiting for Update.
 */
#include "shell/SpeedChoice.h"

#include "platform/World.h"
#include "shell/ChoiceRow.h"

namespace tg {

void SpeedChoice::Pick(Speed speed) {
  const bool saved = GameSpeed::Choose(speed, world().services().persistentDataPath());
  answerChoice(world(), saved, GameSpeed::kFileName,
               std::string("Speed: ") + GameSpeed::name(speed));
  show();
}

void SpeedChoice::show() {
  lightChosen(Buttons, indexOf(GameSpeed::kSpeeds, GameSpeed::Chosen), kNormalSprite,
              kChosenSprite);
}

}  // namespace tg
