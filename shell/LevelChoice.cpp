#include "shell/LevelChoice.h"

#include "ai/TigerLevels.h"
#include "audio/AudioHolders.h"
#include "platform/World.h"
#include "shell/ScreenFlowHandler.h"

namespace tg {

void LevelChoice::Pick(engine::TigerLevel level) {
  if (AudioHolders* holder = ScreenFlowHandler::audHolder.get()) holder->ButtonClick();
  const std::string dir = world().services().persistentDataPath();
  if (!TigerLevels::Choose(level, dir))
    world().log("Could not save " + dir + "/" + TigerLevels::kFileName + "; the old file is kept");
  world().log(std::string("Tigers' level: ") + engine::levelName(level));
  show();
}

void LevelChoice::show() {
  for (size_t i = 0; i < Buttons.size(); ++i)
    if (GameObject* b = Buttons[i].get())
      if (Image* image = b->get<Image>())
        image->sprite =
            engine::kTigerLevels[i] == TigerLevels::Chosen ? kChosenSprite : kNormalSprite;
}

}  // namespace tg
