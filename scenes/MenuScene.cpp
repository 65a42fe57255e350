// "MenuScreen": the main menu and the choice of the number of tigers.
#include <string>

#include "scenes/Builders.h"
#include "scenes/Layout.h"
#include "scenes/SceneKit.h"
#include "shell/ScreenFlowHandler.h"

namespace tg {

void buildMenu(World& world) {
  using namespace layout;
  GameObject& flowObject = world.create("ScreenFlow");
  auto& flow = flowObject.add<ScreenFlowHandler>();
  Ref<ScreenFlowHandler> handler = flowObject.ref();

  GameObject& root = kit::canvas(world);
  kit::image(world, root.ref(), "Background", {kScreenW / 2, kScreenH / 2}, {kScreenW, kScreenH},
             "menu_bg");
  kit::text(world, root.ref(), "Title", {kScreenW / 2, 380}, {900, 180}, "Tigers & Goats", 100);

  GameObject& menu =
      kit::panel(world, root.ref(), "MenuScreen", {kScreenW / 2, 1100}, {kScreenW, 1200}, "", true);
  kit::button(world, menu.ref(), "Start", {kScreenW / 2, 900}, {560, kButtonH}, "button", "Play",
              [handler] {
                if (handler) handler->OnStartSelect();
              });

  GameObject& choice = kit::panel(world, root.ref(), "TigerSelectionScreen", {kScreenW / 2, 1100},
                                  {kScreenW, 1200}, "", false);
  kit::text(world, choice.ref(), "ChooseTigers", {kScreenW / 2, 640}, {900, 120},
            "How many tigers?", 64);
  for (int n = 1; n <= 5; ++n) {
    const std::string name = std::to_string(n);
    flow.TigerChangeSprites[static_cast<size_t>(n - 1)] = "count_selected";
    GameObject& b = kit::button(
        world, choice.ref(), name, {kScreenW / 2, 780 + 170 * static_cast<float>(n - 1)},
        {420, kButtonH}, "count", name + (n == 1 ? " tiger" : " tigers"), {}, kit::kLight);
    ObjectRef self = b.ref();
    b.get<Button>()->addListener([handler, self] {
      if (handler) handler->TigerSelectionProcess(self);
    });
  }
  kit::button(world, choice.ref(), "TigerHome", {kScreenW / 2, 1680}, {420, kButtonH},
              "button_short", "Back", [handler] {
                if (handler) handler->OnHomeSelect("Tiger");
              });

  flow.MenuScreen = menu.ref();
  flow.TigerSelectionScreen = choice.ref();
}

}  // namespace tg
