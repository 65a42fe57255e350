#pragma once

#include <SDL.h>

namespace tg {

// Whether SDL's software renderer draws: its textures are plain memory, lockable at no cost, and
// it draws into the window's own pixels.
inline bool softwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace tg
