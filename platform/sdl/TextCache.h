#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

namespace tg {

// Rendered texts, kept while they are drawn. One font file, opened at each pixel size in use.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, std::string fontPath);
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  ~TextCache();

  // False when the font cannot be opened.
  bool ok();
  // The texture of the text, wrapped to wrapWidth pixels and centred; nullptr for an empty text.
  SDL_Texture* get(const std::string& text, int pixelSize, SDL_Color color, int wrapWidth);
  // Forgets textures not asked for since the last call.
  void sweep();
  void clear();

 private:
  TTF_Font* font(int pixelSize);
  struct Entry {
    SDL_Texture* texture;
    bool used;
  };
  SDL_Renderer* renderer_;
  std::string path_;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, uint32_t, int>, Entry> textures_;
};

}  // namespace tg
