// "Splash": the title card that leads to the menu after two seconds.
#include "scenes/Builders.h"
#include "scenes/Layout.h"
#include "scenes/SceneKit.h"
#include "shell/ScreenFlowHandler.h"

namespace tg {

void buildSplash(World& world) {
  buildAudioHolder(world);
  world.create("ScreenFlow").add<ScreenFlowHandler>();
  GameObject& root = kit::canvas(world);
  using namespace layout;
  kit::image(world, root.ref(), "Background", {kScreenW / 2, kScreenH / 2}, {kScreenW, kScreenH},
             "splash");
  kit::text(world, root.ref(), "Title", {kScreenW / 2, 760}, {900, 200}, "Tigers & Goats", 96);
  kit::text(world, root.ref(), "Tagline", {kScreenW / 2, 900}, {900, 100},
            "Trap the tigers before they feast", 48);
}

}  // namespace tg
