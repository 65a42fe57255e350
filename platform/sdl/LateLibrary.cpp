/*
 * Wraps SDL's shared-object loading and copies SDL's error text as soon as an open or a look-up
 * fails.
 */
#include "platform/sdl/LateLibrary.h"

#include <SDL.h>

namespace tg {

LateLibrary::LateLibrary(const char* name) : handle_(SDL_LoadObject(name)) {
  if (!handle_) failure_ = SDL_GetError();
}

void LateLibrary::close() {
  if (handle_) SDL_UnloadObject(handle_);
  // With the handle null, a second close() does nothing and address() gives null.
  handle_ = nullptr;
}

void* LateLibrary::address(const char* name) {
  void* at = handle_ ? SDL_LoadFunction(handle_, name) : nullptr;
  if (handle_ && !at) failure_ = SDL_GetError();
  return at;
}

}  // namespace tg
