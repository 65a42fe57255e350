#pragma once

#include "app/driver/Json.h"

namespace tg {

class World;

// The `state` reply without its "ok": what the active scene shows and the game's statics. Fields
// that the active scene does not have are null.
json::Value snapshot(const World& world);

}  // namespace tg
