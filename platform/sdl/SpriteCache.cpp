#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

namespace tg {

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string spriteDir)
    : renderer_(renderer), dir_(std::move(spriteDir)) {}

SDL_Texture* SpriteCache::get(const std::string& name, int w, int h) {
  if (name.empty() || w <= 0 || h <= 0) return nullptr;
  auto key = std::make_tuple(name, w, h);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  SDL_Texture* texture = nullptr;
  if (SDL_RWops* rw = SDL_RWFromFile(pathOf(name).c_str(), "rb")) {
    if (SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h)) {
      texture = SDL_CreateTextureFromSurface(renderer_, surface);
      SDL_FreeSurface(surface);
      if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_RWclose(rw);
  }
  // A failed load is remembered too, so a broken file costs one attempt, not one a frame.
  textures_[key] = texture;
  return texture;
}

void SpriteCache::clear() {
  for (auto& [key, texture] : textures_)
    if (texture) SDL_DestroyTexture(texture);
  textures_.clear();
}

}  // namespace tg
