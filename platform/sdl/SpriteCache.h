#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "platform/sdl/SpriteDisk.h"

namespace tg {

// The SVG rasteriser that draws the sprites, with its version and the disk files' format.
std::string rasteriserVersion();

// A texture of `format` holding a disk copy, its pixels read straight into it where the renderer
// is `lockable` (the software renderer's textures are plain memory that a lock hands out as it
// is; other renderers keep a second copy of a locked texture, so theirs are filled from a
// buffer); nullptr when there is none.
SDL_Texture* textureFromDisk(SDL_Renderer* renderer, SpriteDisk& disk, Uint32 format, bool lockable,
                             const std::string& file, int w, int h, uint64_t key);

// How the disk copies of the sprites are kept.
struct SpriteDiskSettings {
  std::uintmax_t limit = SpriteDisk::kDefaultLimit;  // bytes the folder may hold
  std::string rasteriser = rasteriserVersion();      // a new rasteriser draws everything anew
};

// Sprites rasterised from our SVG files at the pixel size they are drawn at, kept until the
// window's size changes. Rasterising a full-screen picture costs tens of milliseconds, so the
// pixels are also kept on disk (when a folder is given), keyed by the SVG's content, the size and
// the rasteriser: the next start draws its first frame without rasterising anything.
class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, std::string spriteDir, std::string diskDir = {},
              SpriteDiskSettings disk = {});
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;
  ~SpriteCache() { clear(); }

  // The texture of the sprite at this pixel size, or nullptr when it cannot be loaded. Draw it
  // with copy: a picture of one colour throughout (a screen's dim) is held as a strip of its rows.
  SDL_Texture* get(const std::string& name, int w, int h);
  // Draws a texture of get() into `dst`, the size it was asked at: a strip is laid down as many
  // times as it takes, unscaled, which blends each pixel as the whole picture would.
  void copy(SDL_Texture* texture, const SDL_Rect& dst) const;
  // The key the sprite's pixels at this size are kept on disk under: it changes with the
  // picture's file, the size and the rasteriser. 0 when the file cannot be read or nothing is
  // kept on disk.
  uint64_t diskKey(const std::string& name, int w, int h) const;
  // The path of the sprite's file.
  std::string pathOf(const std::string& name) const { return dir_ + "/" + name + ".svg"; }
  void clear();
  size_t size() const { return textures_.size(); }
  // From now on counts which sprites are asked for or kept; releaseUnused then frees the textures
  // of all the others (a scene no longer shown: its full-screen pictures are megabytes each).
  void markUnused();
  // Counts a sprite as asked for if it is loaded, without loading it.
  void keep(const std::string& name, int w, int h);
  void releaseUnused();
  // Called once a frame: a frame that rasterised nothing closes the rasteriser, which the next
  // picture not on disk opens again (its decoders hold about a megabyte mapped).
  void rest();
  // Closes the rasteriser now, if it is open.
  void closeRasteriser();
  // Run just before the rasteriser opens (the window stops the font engine there, so that the
  // two are never mapped at once).
  std::function<void()> beforeOpening;

 private:
  struct Entry {
    SDL_Texture* texture;
    bool used;
  };
  SDL_Surface* rasterise(const std::string& svg, int w, int h);
  uint64_t keyOf(const std::string& svg, int w, int h) const;
  // The texture from a disk copy, noted as a strip when it is one.
  SDL_Texture* fromDisk(const std::string& file, int w, int h, uint64_t key, bool strip);
  void destroy(SDL_Texture* texture);
  SDL_Renderer* renderer_;
  std::string dir_;
  std::unique_ptr<SpriteDisk> disk_;
  uint64_t rasteriserKey_;
  bool lockable_;            // see textureFromDisk
  bool rasterised_ = false;  // since the last rest()
  std::map<std::tuple<std::string, int, int>, Entry> textures_;
  std::set<SDL_Texture*> strips_;  // textures that hold a few rows of a picture of one colour
};

}  // namespace tg
