#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <tuple>

namespace tg {

// Sprites rasterised from our SVG files at the pixel size they are drawn at, kept until the
// window's size changes.
class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, std::string spriteDir);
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
  SDL_Renderer* renderer_;
  std::string dir_;
  std::map<std::tuple<std::string, int, int>, SDL_Texture*> textures_;
};

}  // namespace tg
