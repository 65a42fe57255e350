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

  // Copies the whole of `picture` into `dst` of the window, which is the picture's size and lies
  // in the window; the clip rectangle is not looked at. False when it copied nothing.
  bool copy(SDL_Texture* picture, const SDL_Rect& dst);
  // The picture is about to be destroyed: what the copies of it held goes with it.
  void forget(SDL_Texture* picture);

 private:
  struct Calls;
  unsigned framebufferOf(SDL_Texture* picture);
  // Each picture copied, with the framebuffer it is read from (0: none could be made).
  using Framebuffers = std::vector<std::pair<SDL_Texture*, unsigned>>;
  // The picture's entry among those copied, or the end.
  Framebuffers::iterator kept(SDL_Texture* picture);

  SDL_Renderer* renderer_;
  const Calls* gl_ = nullptr;  // none: the blit is not used on this renderer
  Framebuffers framebuffers_;
};

}  // namespace tg
