#pragma once

#include <SDL.h>

#include <utility>
#include <vector>

namespace tg {

// A picture the renderer drew into (a texture made for SDL_TEXTUREACCESS_TARGET) copied pixel for
// pixel into the window, at its own size. On SDL's OpenGL renderer the copy is the driver's
// framebuffer blit, which a software rasteriser does as a copy of rows, where a textured draw runs
// its shader over every pixel. Elsewhere (another renderer, the frame drawn into a texture, a
// driver without the blit) nothing is done, and the caller draws the picture itself.
class WindowBlit {
 public:
  explicit WindowBlit(SDL_Renderer* renderer);
  ~WindowBlit();
  WindowBlit(const WindowBlit&) = delete;
  WindowBlit& operator=(const WindowBlit&) = delete;

  // Whether the blit is used on this renderer.
  bool usable() const { return gl_ != nullptr; }
  // Copies the whole of `picture` into `dst` of the window, which is the picture's size and lies
  // in the window; the clip rectangle is not looked at. False when it copied nothing.
  bool copy(SDL_Texture* picture, const SDL_Rect& dst);
  // Lays `w` x `h` pixels (ARGB8888 values, the top row first, `w` to a row) into the window's
  // top left corner, through a texture of their own made for the blit and gone after it, kept as
  // the window keeps its pixels: a software rasteriser copies its rows, with no shader. False when
  // it laid nothing.
  bool lay(const void* pixels, int w, int h);
  // The picture is about to be destroyed: what the copies of it held goes with it.
  void forget(SDL_Texture* picture);

 private:
  struct Calls;
  unsigned framebufferOf(SDL_Texture* picture);
  // A framebuffer of our own that reads `texture`; 0 when it cannot.
  unsigned readerOf(unsigned texture);
  // Copies `w` x `h` of what `framebuffer` holds, its first row the top one, into `dst` of the
  // window. False when SDL draws somewhere other than the window.
  bool blit(unsigned framebuffer, int w, int h, const SDL_Rect& dst);
  // Each picture copied, with the framebuffer it is read from (0: none could be made).
  using Framebuffers = std::vector<std::pair<SDL_Texture*, unsigned>>;
  // The picture's entry among those copied, or the end.
  Framebuffers::iterator kept(SDL_Texture* picture);

  SDL_Renderer* renderer_;
  const Calls* gl_ = nullptr;  // none: the blit is not used on this renderer
  Framebuffers framebuffers_;
};

}  // namespace tg
