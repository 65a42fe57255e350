#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/sdl/SpriteDisk.h"

namespace tg {

struct TtfCalls;

// Rendered texts, kept while they are drawn. One font file, opened once and set to each pixel size
// as it is asked for.
// When a folder is given, a text's pixels are also kept on disk beside the sprites' (same folder,
// same limit), keyed by the string, its size, colour and wrap, the font file and the font
// engine's version: a start whose texts are all on disk never starts the font engine.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, std::string fontPath, std::string diskDir = {},
            std::uintmax_t diskLimit = SpriteDisk::kDefaultLimit);
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  ~TextCache();

  // False when the font file cannot be read.
  bool ok() const;
  // The texture of the text, wrapped to wrapWidth pixels and centred; nullptr for an empty text.
  SDL_Texture* get(const std::string& text, int pixelSize, SDL_Color color, int wrapWidth);
  // The key the text's pixels are kept on disk under: it changes with the text, its size, colour
  // and wrap, the font file and the font engine. 0 for an empty text or when nothing is kept on
  // disk.
  uint64_t diskKey(const std::string& text, int pixelSize, SDL_Color color, int wrapWidth) const;
  // Forgets textures not asked for since the last call.
  void sweep();
  void clear();
  // Whether the font engine has been started (a text was not on disk) and not rested since.
  bool engineStarted() const { return started_; }
  // Called once a frame: a frame that rendered no text stops the font engine, its face closed and
  // its library too once no other cache holds it; the next text not on disk starts it again.
  void rest();
  // Stops the font engine now if it is started: its face closed, the engine quit, its library
  // closed with the last cache's.
  void stop();
  // Run just before the font engine starts (the window closes the rasteriser there).
  std::function<void()> beforeStarting;

 private:
  TTF_Font* font(int pixelSize);
  SDL_Texture* render(const std::string& text, int pixelSize, SDL_Color color, int wrapWidth,
                      const std::string& file, uint64_t key);
  struct Entry {
    SDL_Texture* texture;
    bool used;
  };
  SDL_Renderer* renderer_;
  std::string path_;
  std::unique_ptr<SpriteDisk> disk_;
  uint64_t fontKey_ = 0;
  bool lockable_ = false;
  const TtfCalls* ttf_ = nullptr;
  bool started_ = false, failed_ = false, fontMissing_ = false;
  bool rendered_ = false;  // since the last rest()
  TTF_Font* font_ = nullptr;
  int fontSize_ = 0;
  std::map<std::tuple<std::string, int, uint32_t, int>, Entry> textures_;
};

}  // namespace tg
