#pragma once

#include <SDL.h>

#include <vector>

namespace tg {

// A picture the renderer drew into (a texture made for SDL_TEXTUREACCESS_TARGET) copied pixel for
// pixel into the window, at its own size. On SDL's OpenGL renderer the copy is the driver's
// framebuffer blit, from a copy of the picture kept in the layout the driver gives a texture of
// its own (Mesa's software rasteriser copies that into the window as rows of bytes, where SDL's
// textures' layout sends each copy through its shader, as a textured draw does). Elsewhere
// (another renderer, the frame drawn into a texture, a driver without the blit) nothing is done,
// and the caller draws the picture itself.
class WindowBlit {
 public:
  explicit WindowBlit(SDL_Renderer* renderer);
  ~WindowBlit();
  WindowBlit(const WindowBlit&) = delete;
  WindowBlit& operator=(const WindowBlit&) = delete;

  // Whether the blit is used on this renderer.
  bool usable() const { return gl_ != nullptr; }
  // Copies the whole of `picture` into `dst` of the window, which is the picture's size and lies
  // in the window; the clip rectangle is not looked at. False when it copied nothing. The picture
  // is read at its first copy: one drawn into after that is forgotten first.
  bool copy(SDL_Texture* picture, const SDL_Rect& dst);
  // Lays `w` x `h` pixels (ARGB8888 values, the top row first, `w` to a row) into the window's
  // top left corner, through a texture of their own made for the blit and gone after it, kept as
  // the window keeps its pixels: a software rasteriser copies its rows, with no shader. False when
  // it laid nothing.
  bool lay(const void* pixels, int w, int h);
  // The picture is about to be destroyed: what the copies of it held goes with it.
  void forget(SDL_Texture* picture);

  // The driver's entry points the blit takes (defined where they are looked up).
  struct Calls;

 private:
  // Each picture copied, with the framebuffer it is read from (0: none could be made) and the
  // texture of ours that holds its copy (0: the framebuffer reads SDL's own).
  struct Kept {
    SDL_Texture* picture;
    unsigned framebuffer;
    unsigned texture;
  };
  using Framebuffers = std::vector<Kept>;
  unsigned framebufferOf(SDL_Texture* picture);
  // The picture's entry: a framebuffer that reads a copy of its texture `texture` (of this size)
  // made in a texture of ours, or reads SDL's where ours cannot be drawn into, or none.
  Kept copyOf(SDL_Texture* picture, unsigned texture, int w, int h);
  void drop(const Kept& k);
  // Copies `w` x `h` of what `framebuffer` holds, its first row the top one, into `dst` of the
  // window. False when SDL draws somewhere other than the window.
  bool blit(unsigned framebuffer, int w, int h, const SDL_Rect& dst);
  // The picture's entry among those copied, or the end.
  Framebuffers::iterator kept(SDL_Texture* picture);

  SDL_Renderer* renderer_;
  const Calls* gl_ = nullptr;  // none: the blit is not used on this renderer
  Framebuffers framebuffers_;
};

}  // namespace tg
