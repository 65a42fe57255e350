#pragma once

#include <SDL.h>

#include "platform/sdl/WindowBlit.h"

namespace tg {

// The picture of the frame before, kept so that the next frame draws again only what changed.
// The software renderer keeps its window's pixels between presents by itself. On an accelerated
// renderer the window's pixels are gone after each present, so the frames are drawn into a texture
// of the output's size that stays, and each present copies it to the window. A renderer that can
// do neither keeps nothing, and every frame is drawn whole. Where the window's own pixels are found
// to outlive a present (as a software rasteriser's do), the frames are drawn straight into the
// window as on the software renderer. Until that is known (the first frame, and the first after a
// loss or a new size) the frame, drawn whole, goes straight into the window: the texture is made
// only once the window is found to lose its pixels.
class KeptPicture {
 public:
  explicit KeptPicture(SDL_Renderer* renderer);
  ~KeptPicture();
  KeptPicture(const KeptPicture&) = delete;
  KeptPicture& operator=(const KeptPicture&) = delete;

  // Before a frame's drawing: what is drawn next goes into the kept picture. True when the
  // picture of the frame before is there to draw over; false when the frame must be drawn whole
  // (the first one, after a loss, at a new output size, or with no picture kept at all).
  bool begin();
  // After a frame's drawing: the picture to the window, presented.
  void present();
  // The pixels kept are gone (the renderer's targets were reset, the window lost its contents):
  // the next frame draws whole.
  void lose() {
    kept_ = false;
    window_ = Window::Unknown;
  }
  // The renderer's textures are gone with its device: the kept one is made anew at the next frame.
  void reset();
  // Whether the frames go through a texture of their own (else straight into the window).
  bool throughTarget() const { return mode_ == Mode::Target && window_ == Window::Loses; }

 private:
  enum class Mode { Window, Target, None };
  // Whether the window keeps its pixels through a present: found once (again after a loss or a
  // new size) by a mark left in a corner of one presented frame and read back before the next.
  enum class Window { Unknown, Marked, Keeps, Loses };
  bool makeTarget(int w, int h);
  void readMark();

  // Leaves the mark in the window's corner.
  void drawMark();

  SDL_Renderer* renderer_;
  WindowBlit blit_;  // lays the mark where a draw would build the rasteriser's shaders first
  Mode mode_ = Mode::None;
  SDL_Texture* target_ = nullptr;
  int w_ = 0, h_ = 0;
  bool kept_ = false;
  Window window_ = Window::Unknown;
  bool copyWhole_ = true;  // the next frame is drawn whole: a mark of ours may be on the window
};

}  // namespace tg
