#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/Storage.h"

namespace tg {

namespace {

uint64_t fnv1a(const std::string& bytes, uint64_t h = 1469598103934665603ULL) {
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ULL;
  return h;
}

SDL_Surface* surfaceOf(const SpriteDisk::Pixels& p) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  const size_t row = static_cast<size_t>(p.w) * 4;
  for (int y = 0; y < p.h; ++y)
    std::memcpy(static_cast<char*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                p.rgba.data() + static_cast<size_t>(y) * row, row);
  return s;
}

}  // namespace

std::string rasteriserVersion() {
  const SDL_version* v = IMG_Linked_Version();
  return "SDL2_image " + std::to_string(v->major) + "." + std::to_string(v->minor) + "." +
         std::to_string(v->patch) + ", pixels " + std::to_string(SpriteDisk::kFormat);
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string spriteDir, std::string diskDir,
                         SpriteDiskSettings disk)
    : renderer_(renderer), dir_(std::move(spriteDir)), rasteriserKey_(fnv1a(disk.rasteriser)) {
  if (diskDir.empty()) return;
  disk_ = std::make_unique<SpriteDisk>(diskDir, disk.limit);
  if (!disk_->usable()) disk_.reset();
}

SDL_Surface* SpriteCache::rasterise(const std::string& name, int w, int h) {
  std::optional<std::string> svg = storage::read(pathOf(name));
  if (!svg) return nullptr;
  // The picture, its size and the rasteriser make the key: any change draws anew.
  const uint64_t key =
      fnv1a(*svg, rasteriserKey_ ^ (static_cast<uint64_t>(w) << 32 | static_cast<uint32_t>(h)));
  const std::string file = disk_ ? SpriteDisk::fileName(name, w, h, key) : std::string();
  if (!file.empty())
    if (std::optional<SpriteDisk::Pixels> kept = disk_->read(file, w, h, key))
      return surfaceOf(*kept);
  SDL_Surface* surface = nullptr;
  if (SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()))) {
    if (SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h)) {
      surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
    SDL_RWclose(rw);
  }
  if (surface && !file.empty())
    disk_->write(file, w, h, key, surface->w, surface->h, surface->pixels, surface->pitch);
  return surface;
}

SDL_Texture* SpriteCache::get(const std::string& name, int w, int h) {
  if (name.empty() || w <= 0 || h <= 0) return nullptr;
  auto key = std::make_tuple(name, w, h);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  SDL_Texture* texture = nullptr;
  if (SDL_Surface* surface = rasterise(name, w, h)) {
    texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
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
