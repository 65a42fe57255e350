#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/Storage.h"

namespace tg {

namespace {
// The disk copies are a cache: past this size the folder is emptied and fills again.
constexpr std::uintmax_t kDiskLimit = 64u << 20;
constexpr char kMagic[4] = {'T', 'G', 'P', 'X'};

uint64_t fnv1a(const std::string& bytes) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ULL;
  return h;
}

// The raw file: magic, width, height, then RGBA rows.
SDL_Surface* readRaw(const std::string& path) {
  std::optional<std::string> data = storage::read(path);
  if (!data || data->size() < 12 || std::memcmp(data->data(), kMagic, 4) != 0) return nullptr;
  int32_t w = 0, h = 0;
  std::memcpy(&w, data->data() + 4, 4);
  std::memcpy(&h, data->data() + 8, 4);
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384 ||
      data->size() != 12 + static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
    return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<char*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                data->data() + 12 + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
  return s;
}

void writeRaw(const std::string& path, SDL_Surface* s) {
  std::string out(kMagic, 4);
  int32_t w = s->w, h = s->h;
  out.append(reinterpret_cast<const char*>(&w), 4);
  out.append(reinterpret_cast<const char*>(&h), 4);
  for (int y = 0; y < h; ++y)
    out.append(static_cast<const char*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
               static_cast<size_t>(w) * 4);
  storage::writeAtomic(path, out, false);  // a cache: a failed write costs a rasterisation
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string spriteDir, std::string diskDir)
    : renderer_(renderer), dir_(std::move(spriteDir)), disk_(std::move(diskDir)) {
  if (disk_.empty()) return;
  namespace fs = std::filesystem;
  std::error_code ec;
  std::uintmax_t total = 0;
  for (const auto& entry : fs::directory_iterator(disk_, ec))
    if (entry.is_regular_file(ec)) total += entry.file_size(ec);
  if (total > kDiskLimit)
    for (const auto& entry : fs::directory_iterator(disk_, ec)) fs::remove(entry.path(), ec);
  if (!storage::makeDirectories(disk_)) disk_.clear();
}

SDL_Surface* SpriteCache::rasterise(const std::string& name, int w, int h) {
  std::optional<std::string> svg = storage::read(pathOf(name));
  if (!svg) return nullptr;
  std::string copy;
  if (!disk_.empty()) {
    char id[64];
    std::snprintf(id, sizeof id, "-%dx%d-%016llx.px", w, h,
                  static_cast<unsigned long long>(fnv1a(*svg)));
    copy = disk_ + "/" + name + id;
    if (SDL_Surface* kept = readRaw(copy)) return kept;
  }
  SDL_Surface* surface = nullptr;
  if (SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()))) {
    if (SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h)) {
      surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
    SDL_RWclose(rw);
  }
  if (surface && !copy.empty()) writeRaw(copy, surface);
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
