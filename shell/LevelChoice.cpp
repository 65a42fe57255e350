/*
 * Passes the pressed level to TigerLevels, hands the outcome to answerChoice, then lights the
 * button whose place in the row matches the chosen level's index in engine::kTigerLevels.
 */
#include "shell/LevelChoice.h"

#include "ai/TigerLevels.h"
#include "platform/World.h"
#include "shell/ChoiceRow.h"

namespace tg {

void LevelChoice::Pick(engine::TigerLevel level) {
  const bool saved = TigerLevels::Choose(level, world().services().persistentDataPath());
  answerChoice(world(), saved, TigerLevels::kFileName,
               std::string("Tigers' level: ") + engine::levelName(level));
  show();
}

void LevelChoice::show() {
  lightChosen(Buttons, indexOf(engine::kTigerLevels, TigerLevels::Chosen), kNormalSprite,
              kChosenSprite);
}

}  // namespace tg
