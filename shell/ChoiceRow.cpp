/*
 * Shows which button of a row is chosen, and answers a press with a click and log lines.
 */
#include "shell/ChoiceRow.h"

#include "audio/AudioHolders.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/ScreenFlowHandler.h"

namespace tg {

void lightChosen(std::span<const ObjectRef> buttons, size_t chosen, const char* plainSprite,
                 const char* litSprite) {
  // An index past the end, as indexOf() gives for an unknown value, leaves all plain.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (GameObject* b = buttons[i].get())
      if (Image* image = b->get<Image>()) image->sprite = i == chosen ? litSprite : plainSprite;
}

void answerChoice(World& world, bool saved, const std::string& fileName, const std::string& line) {
  if (AudioHolders* holder = ScreenFlowHandler::audHolder.get()) holder->ButtonClick();
  // A failed save is logged first; the choice's own line follows either way.
  if (!saved)
    world.log("Could not save " + world.services().persistentDataPath() + "/" + fileName +
              "; the old file is kept");
  world.log(line);
}

}  // namespace tg
