#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <tuple>

namespace tg {

// Sprites rasterised from our SVG files at the pixel size they are drawn at, kept until the
// window's size changes. Rasterising a full-screen picture costs tens of milliseconds, so the
// pixels are also kept on disk (when a folder is given), keyed by the SVG's content and the size:
// the next start draws its first frame without rasterising anything.
class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, std::string spriteDir, std::string diskDir = {});
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;
  ~SpriteCache() { clear(); }

  // The texture of the sprite at this pixel size, or nullptr when it cannot be loaded.
  SDL_Texture* get(const std::string& name, int w, int h);
  // The path of the sprite's file.
  std::string pathOf(const std::string& name) const { return dir_ + "/" + name + ".svg"; }
  void clear();
  size_t size() const { return textures_.size(); }

 private:
  SDL_Surface* rasterise(const std::string& name, int w, int h);
  SDL_Renderer* renderer_;
  std::string dir_;
  std::string disk_;
  std::map<std::tuple<std::string, int, int>, SDL_Texture*> textures_;
};

}  // namespace tg
