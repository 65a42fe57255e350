// What the page's tests ask the running game, through functions the page exports: the driver's
// snapshot of the game, and where an object is drawn, in the page's CSS pixels.
#include <emscripten.h>

#include <string>

#include "app/driver/Json.h"
#include "app/driver/Snapshot.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "platform/sdl/SdlApp.h"

namespace {
std::string reply;  // the text handed back, kept until the next call
}  // namespace

extern "C" {

// The snapshot as JSON, or null before the game has started.
EMSCRIPTEN_KEEPALIVE const char* tg_state() {
  const tg::World* world = tg::runningWorld();
  reply = world ? tg::json::write(tg::snapshot(*world)) : "null";
  return reply.c_str();
}

// {"x","y","w","h"} of the shown object of that name in the active scene, or null.
EMSCRIPTEN_KEEPALIVE const char* tg_rect(const char* name) {
  const tg::World* world = tg::runningWorld();
  const tg::ObjectRef o = world && name ? world->findByName(name, true) : tg::ObjectRef();
  if (!o) {
    reply = "null";
    return reply.c_str();
  }
  const tg::Rect r = tg::toWindowCoordinates(*o.get());
  tg::json::Value v = tg::json::Value::object();
  v.set("x", tg::json::Value(static_cast<double>(r.x)));
  v.set("y", tg::json::Value(static_cast<double>(r.y)));
  v.set("w", tg::json::Value(static_cast<double>(r.w)));
  v.set("h", tg::json::Value(static_cast<double>(r.h)));
  reply = tg::json::write(v);
  return reply.c_str();
}
}
