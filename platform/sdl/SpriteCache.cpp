#include "platform/sdl/SpriteCache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "platform/Storage.h"
#include "platform/sdl/FrameSums.h"
#include "platform/sdl/ImageCalls.h"
#include "platform/sdl/RendererKind.h"

namespace tg {

namespace {

// The rows a picture of one colour is held as: 34 KB for a full-screen one of 540 pixels across,
// where the whole is 2 MB.
constexpr int kStripRows = 16;
// Only a picture of a quarter megabyte and more is worth it.
constexpr int kLargePixels = 256 * 256;

// True when every pixel of the surface (32 bits each) is the first one.
bool oneColour(const SDL_Surface& s) {
  const auto* first = static_cast<const unsigned char*>(s.pixels);
  for (int y = 0; y < s.h; ++y) {
    const auto* row = first + static_cast<size_t>(y) * static_cast<size_t>(s.pitch);
    for (int x = 0; x < s.w; ++x)
      if (std::memcmp(row + static_cast<size_t>(x) * 4, first, 4) != 0) return false;
  }
  return true;
}

using sums::ofBytes;

}  // namespace

std::string rasteriserVersion() {
  return "SDL2_image " + ImageCalls::version() + ", pixels " + std::to_string(SpriteDisk::kFormat);
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string spriteDir, std::string diskDir,
                         SpriteDiskSettings disk)
    : renderer_(renderer), dir_(std::move(spriteDir)), rasteriserKey_(ofBytes(disk.rasteriser)) {
  lockable_ = softwareRenderer(renderer_);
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
  if (!ImageCalls::open() && beforeOpening) beforeOpening();
  const ImageCalls* image = ImageCalls::get(&why);
  if (!image) {
    // Said once: every sprite after the first would say the same.
    static bool said = false;
    if (!std::exchange(said, true))
      std::fprintf(stderr, "tigers-goats: cannot draw the pictures: %s\n", why.c_str());
    return nullptr;
  }
  rasterised_ = true;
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
    const uint64_t key = keyOf(*svg, w, h);
    const std::string file = disk_ ? SpriteDisk::fileName(name, w, h, key) : std::string();
    // A picture of one colour is kept as its strip, under a name of its own.
    const std::string stripFile =
        disk_ ? SpriteDisk::fileName(name + "_strip", w, h, key) : std::string();
    if (!file.empty()) texture = fromDisk(file, w, h, key, false);
    if (!texture && !stripFile.empty()) texture = fromDisk(stripFile, w, h, key, true);
    if (!texture) {
      SDL_Surface* surface = rasterise(*svg, w, h);
      // Only a picture of exactly the size asked: its strips then cover it pixel for pixel.
      const bool strip = surface && surface->w == w && surface->h == h && h > kStripRows &&
                         w * h >= kLargePixels && !stripFile.empty() && oneColour(*surface);
      const std::string& into = strip ? stripFile : file;
      if (surface && !into.empty() &&
          disk_->write(into, w, h, key, surface->w, strip ? kStripRows : surface->h,
                       surface->pixels, surface->pitch)) {
        // The picture's one copy goes before its texture is made, which reads the file just
        // written: a full-screen picture is never held twice.
        SDL_FreeSurface(surface);
        surface = nullptr;
        texture = fromDisk(into, w, h, key, strip);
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

uint64_t SpriteCache::keyOf(const std::string& svg, int w, int h) const {
  // The picture, its size and the rasteriser make the key: any change draws anew.
  return ofBytes(svg, rasteriserKey_ ^ (static_cast<uint64_t>(w) << 32 | static_cast<uint32_t>(h)));
}

uint64_t SpriteCache::diskKey(const std::string& name, int w, int h) const {
  if (!disk_ || name.empty() || w <= 0 || h <= 0) return 0;
  const std::optional<std::string> svg = storage::read(pathOf(name));
  return svg ? keyOf(*svg, w, h) : 0;
}

SDL_Texture* SpriteCache::fromDisk(const std::string& file, int w, int h, uint64_t key,
                                   bool strip) {
  // RGBA32, the format SDL gives a texture made from a rasterised picture: drawn the same.
  SDL_Texture* texture =
      textureFromDisk(renderer_, *disk_, SDL_PIXELFORMAT_RGBA32, lockable_, file, w, h, key);
  int tw = 0, th = 0;
  if (texture && strip &&
      (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw != w || th <= 0 ||
       th > h)) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  if (texture && strip) strips_.insert(texture);
  return texture;
}

void SpriteCache::copy(SDL_Texture* texture, const SDL_Rect& dst) const {
  if (!strips_.count(texture)) {
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  for (int y = 0; y < dst.h; y += th) {
    const int rows = std::min(th, dst.h - y);
    const SDL_Rect from{0, 0, tw, rows};
    const SDL_Rect to{dst.x, dst.y + y, dst.w, rows};
    SDL_RenderCopy(renderer_, texture, &from, &to);
  }
}

void SpriteCache::rest() {
  if (!std::exchange(rasterised_, false)) closeRasteriser();
}

void SpriteCache::closeRasteriser() {
  ImageCalls::close();
  rasterised_ = false;
}

void SpriteCache::destroy(SDL_Texture* texture) {
  if (!texture) return;
  strips_.erase(texture);
  SDL_DestroyTexture(texture);
}

void SpriteCache::clear() {
  for (auto& [id, e] : textures_) destroy(e.texture);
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
    destroy(it->second.texture);
    it = textures_.erase(it);
  }
}

}  // namespace tg
