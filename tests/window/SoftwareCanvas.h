#pragma once

// A software renderer drawing into a picture in memory, for the tests of what the scene's renderer
// draws or sums without a window. Made before, and taken down after, everything that holds
// textures of its renderer.
#include <SDL.h>

namespace tgtest {

template <int W, int H>
struct SoftwareCanvas {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  SoftwareCanvas() = default;
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;
  ~SoftwareCanvas() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
  }
};

}  // namespace tgtest
