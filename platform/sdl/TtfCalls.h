#pragma once

#include <SDL_ttf.h>

#include <string>

namespace tg {

// The calls the game makes into SDL2_ttf, the font engine. Where the build names the library's
// file, it is opened the first time a text must be rendered, and closed once a frame has passed
// that rendered none or as the rasteriser opens: a start whose texts all come from their disk
// copies never maps it, nor FreeType and the shaping libraries it pulls in, and a later start
// holds them only for the few frames that draw the statistics' new numbers. Otherwise (the
// browser's build) it is linked in.
struct TtfCalls {
  decltype(&TTF_Init) init;
  decltype(&TTF_Quit) quit;
  decltype(&TTF_OpenFont) openFont;
  decltype(&TTF_CloseFont) closeFont;
  decltype(&TTF_SetFontWrappedAlign) setFontWrappedAlign;
  decltype(&TTF_SetFontSize) setFontSize;
  decltype(&TTF_RenderUTF8_Blended_Wrapped) renderUtf8BlendedWrapped;

  // The process's calls, found at the first use after the library was opened; nullptr when the
  // library or one of its calls is missing, and then `why` says which.
  static const TtfCalls* get(std::string* why);
  // Closes the library until the next get(), the engine stopped and every font closed first.
  static void close();
  // Whether the library is open now (always, where it is linked in).
  static bool open();
  // The font engine's version ("2.20.2"), told without opening it where the library is opened
  // late, the way ImageCalls::version tells the rasteriser's.
  static std::string version();
};

}  // namespace tg
