/*
 * Finds by name the buttons that keys press, giving an empty ref when none qualifies.
 */
#include "scenes/BackKey.h"

#include "platform/Widgets.h"
#include "platform/World.h"

namespace tg {

ObjectRef backButton(const World& world) {
  for (const char* name : kBackButtons) {
    ObjectRef b = world.findByName(name, true);
    // An object without a Button is passed over for the next name.
    if (b && b->get<Button>()) return b;
  }
  return {};
}

ObjectRef undoButton(const World& world) {
  ObjectRef b = world.findByName(kUndoButton, true);
  return b && world.hitTest(b->position()) == b ? b : ObjectRef{};
}

}  // namespace tg
