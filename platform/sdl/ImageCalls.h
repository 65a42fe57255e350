#pragma once

#include <SDL_image.h>

#include <string>

namespace tg {

// The calls the game makes into SDL2_image, the sprites' rasteriser. Where the build names the
// library's file, it is opened the first time a sprite must be rasterised, and closed once a frame
// has passed that rasterised none (a first start's pictures come in a few scenes) or as the font
// engine starts (see SpriteCache and TextCache): a start whose sprites all come from their disk
// copies never maps it, nor the image decoders it pulls in. Otherwise (the browser's build) it is
// linked in.
struct ImageCalls {
  decltype(&IMG_LoadSizedSVG_RW) loadSizedSvgRw;

  // The process's calls, found at the first use after the library was opened; nullptr when the
  // library or one of its calls is missing, and then `why` says which.
  static const ImageCalls* get(std::string* why);
  // Closes the library until the next get(): the calls got before must not be made again.
  static void close();
  // Whether the library is open now (always, where it is linked in).
  static bool open();
  // The rasteriser's version ("2.6.3"), told without opening it where the library is opened late:
  // from the name of the file that the library's name links to where the build found it (its
  // version is in that name), else the version the game was built with.
  static std::string version();
};

}  // namespace tg
