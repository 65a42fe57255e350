#include "shell/SpeedChoice.h"

#include "audio/AudioHolders.h"
#include "platform/World.h"
#include "shell/ScreenFlowHandler.h"

namespace tg {

void SpeedChoice::Pick(Speed speed) {
  if (AudioHolders* holder = ScreenFlowHandler::audHolder.get()) holder->ButtonClick();
  const std::string dir = world().services().persistentDataPath();
  if (!GameSpeed::Choose(speed, dir))
    world().log("Could not save " + dir + "/" + GameSpeed::kFileName + "; the old file is kept");
  world().log(std::string("Speed: ") + GameSpeed::name(speed));
  show();
}

void SpeedChoice::show() {
  for (size_t i = 0; i < Buttons.size(); ++i)
    if (GameObject* b = Buttons[i].get())
      if (Image* image = b->get<Image>())
        image->sprite = GameSpeed::kSpeeds[i] == GameSpeed::Chosen ? kChosenSprite : kNormalSprite;
}

}  // namespace tg
