#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SpriteDisk.h"
#include "platform/sdl/WindowBlit.h"

namespace tg {

// The first frame of a start, kept on disk as the window showed it, so that a later start whose
// first frame is made of the same (SceneRenderer::wholeFrameSum) lays it into the window by the
// driver's blit instead of drawing it. Over a software rasteriser, SDL's OpenGL renderer builds its
// shaders at the first picture it draws, which costs more than the rest of the frame; the blit
// copies rows and needs none, and the shaders are built at the next frame that draws, with the
// picture already on screen. On the software renderer the frame is read from its file straight
// into the window's own pixels, where the renderer draws: the frame's pictures need neither their
// textures' fresh memory nor a blend into the window. The frame's key is the sum given, the
// window's size and pixel format, the driver, SDL and the game's own binary: a change of any
// draws the frame anew. On any other renderer (or a window whose pixels are of another layout),
// without the blit or without a folder, it keeps and shows nothing.
class FirstFrame {
 public:
  FirstFrame(SDL_Renderer* renderer, const std::string& diskDir);
  FirstFrame(const FirstFrame&) = delete;
  FirstFrame& operator=(const FirstFrame&) = delete;

  // Whether a frame can be kept and shown on this renderer.
  bool usable() const { return disk_ != nullptr; }
  // Lays the frame kept under `sum` into the window, which draws into itself; false when none is
  // kept for it (a first start, or something the frame is made of changed): it is then drawn.
  bool show(uint64_t sum);
  // Reads the frame just drawn into the window, before it is presented, to keep it under `sum`.
  void read(uint64_t sum);
  // Writes what read() took (if anything) to disk, once the frame is on screen.
  void save();

 private:
  // The file of the frame kept under `sum` at the output's size now (w x h); empty when there is
  // none to keep.
  std::string fileOf(uint64_t sum, int* w, int* h) const;

  SDL_Renderer* renderer_;
  WindowBlit blit_;
  bool intoWindow_ = false;  // laid into the window's own pixels (else by the blit)
  std::unique_ptr<SpriteDisk> disk_;
  uint64_t identity_ = 0;  // what the frame's pixels depend on besides the sum
  // What read() took, for save().
  std::string file_;
  int w_ = 0, h_ = 0;
  uint64_t key_ = 0;
  std::vector<Uint32> pixels_;
};

}  // namespace tg
