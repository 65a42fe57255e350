#include "platform/sdl/SpriteCache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "platform/Storage.h"
#include "platform/sdl/ImageCalls.h"

namespace tg {

namespace {

uint64_t fnv1a(const std::string& bytes, uint64_t h = 1469598103934665603ULL) {
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ULL;
  return h;
}

}  // namespace

std::string rasteriserVersion() {
  return "SDL2_image " + ImageCalls::version() + ", pixels " + std::to_string(SpriteDisk::kFormat);
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string spriteDir, std::string diskDir,
                         SpriteDiskSettings disk)
    : renderer_(renderer), dir_(std::move(spriteDir)), rasteriserKey_(fnv1a(disk.rasteriser)) {
  SDL_RendererInfo info;
  lockable_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (diskDir.empty()) return;
  disk_ = std::make_unique<SpriteDisk>(diskDir, disk.limit);
  if (!disk_->usable()) disk_.reset();
}

SDL_Texture* textureFromDisk(SDL_Renderer* renderer, SpriteDisk& disk, Uint32 format, bool lockable,
                             const std::string& file, int w, int h, uint64_t key) {
  SDL_Texture* texture = nullptr;
  std::unique_ptr<unsigned char[]> staging;
  int pw = 0;
  const bool read = disk.readInto(file, w, h, key, [&](int width, int height, int* pitch) {
    pw = width;
    void* at = nullptr;
    texture = SDL_CreateTexture(renderer, format,
                                lockable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                width, height);
    if (!texture) return at;
    if (lockable) {
      if (SDL_LockTexture(texture, nullptr, &at, pitch) != 0) at = nullptr;
      return at;
    }
    staging.reset(new (std::nothrow) unsigned char[static_cast<size_t>(width) * height * 4]);
    *pitch = width * 4;
    return static_cast<void*>(staging.get());
  });
  if (texture && lockable) SDL_UnlockTexture(texture);
  const bool filled =
      read && (lockable || SDL_UpdateTexture(texture, nullptr, staging.get(), pw * 4) == 0);
  if (!filled && texture) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  return texture;
}

SDL_Surface* SpriteCache::rasterise(const std::string& svg, int w, int h) {
  std::string why;
  const ImageCalls* image = ImageCalls::get(&why);
  if (!image) {
    // Said once: every sprite after the first would say the same.
    static bool said = false;
    if (!std::exchange(said, true))
      std::fprintf(stderr, "tigers-goats: cannot draw the pictures: %s\n", why.c_str());
    return nullptr;
  }
  SDL_Surface* surface = nullptr;
  if (SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()))) {
    if (SDL_Surface* raw = image->loadSizedSvgRw(rw, w, h)) {
      // Already in that format, as the rasteriser gives it: not copied again.
      if (raw->format->format == SDL_PIXELFORMAT_RGBA32) {
        surface = raw;
      } else {
        surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
      }
    }
    SDL_RWclose(rw);
  }
  return surface;
}

SDL_Texture* SpriteCache::get(const std::string& name, int w, int h) {
  if (name.empty() || w <= 0 || h <= 0) return nullptr;
  auto id = std::make_tuple(name, w, h);
  if (auto it = textures_.find(id); it != textures_.end()) {
    it->second.used = true;
    return it->second.texture;
  }
  SDL_Texture* texture = nullptr;
  if (std::optional<std::string> svg = storage::read(pathOf(name))) {
    // The picture, its size and the rasteriser make the key: any change draws anew.
    const uint64_t key =
        fnv1a(*svg, rasteriserKey_ ^ (static_cast<uint64_t>(w) << 32 | static_cast<uint32_t>(h)));
    const std::string file = disk_ ? SpriteDisk::fileName(name, w, h, key) : std::string();
    // RGBA32, the format SDL gives a texture made from a rasterised picture: drawn the same.
    if (!file.empty())
      texture =
          textureFromDisk(renderer_, *disk_, SDL_PIXELFORMAT_RGBA32, lockable_, file, w, h, key);
    if (!texture) {
      SDL_Surface* surface = rasterise(*svg, w, h);
      if (surface && !file.empty() &&
          disk_->write(file, w, h, key, surface->w, surface->h, surface->pixels, surface->pitch)) {
        // The picture's one copy goes before its texture is made, which reads the file just
        // written: a full-screen picture is never held twice.
        SDL_FreeSurface(surface);
        surface = nullptr;
        texture =
            textureFromDisk(renderer_, *disk_, SDL_PIXELFORMAT_RGBA32, lockable_, file, w, h, key);
        if (!texture) surface = rasterise(*svg, w, h);
      }
      if (surface) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
      }
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  // A failed load is remembered too, so a broken file costs one attempt, not one a frame.
  textures_[id] = {texture, true};
  return texture;
}

void SpriteCache::clear() {
  for (auto& [id, e] : textures_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  textures_.clear();
}

void SpriteCache::markUnused() {
  for (auto& [id, e] : textures_) e.used = false;
}

void SpriteCache::keep(const std::string& name, int w, int h) {
  if (auto it = textures_.find(std::make_tuple(name, w, h)); it != textures_.end())
    it->second.used = true;
}

void SpriteCache::releaseUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.used) {
      ++it;
      continue;
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    it = textures_.erase(it);
  }
}

}  // namespace tg
