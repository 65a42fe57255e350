#include "platform/sdl/KeptPicture.h"

namespace tg {

namespace {
// Drawn into the window's corner pixel alone, never into the kept picture.
constexpr Uint32 kMark = 0x00010203;
}  // namespace

KeptPicture::KeptPicture(SDL_Renderer* renderer) : renderer_(renderer), blit_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return;
  if (info.flags & SDL_RENDERER_SOFTWARE) {
    mode_ = Mode::Window;
  } else if (info.flags & SDL_RENDERER_TARGETTEXTURE) {
#if !defined(__EMSCRIPTEN__)
    // The page's canvas is drawn whole at each frame, as the browser composes it anyway.
    mode_ = Mode::Target;
#endif
  }
}

KeptPicture::~KeptPicture() {
  if (target_) SDL_DestroyTexture(target_);
}

bool KeptPicture::makeTarget(int w, int h) {
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  kept_ = false;
  if (w <= 0 || h <= 0) return false;
  SDL_RendererInfo info;
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0)
    format = info.texture_formats[0];
  target_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target_) return false;
  // Copied over the whole window as it is: nothing beneath shows through.
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  return true;
}

bool KeptPicture::begin() {
  if (mode_ != Mode::Target) return kept_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w != w_ || h != h_) {
    reset();
    w_ = w;
    h_ = h;
  }
  if (window_ == Window::Marked) readMark();
  // A frame drawn whole needs no picture kept beneath it: until the window is known to lose its
  // pixels, it goes straight into the window, and the mark is left beside it. The first frame
  // makes no texture of the window's size and copies nothing.
  if (window_ == Window::Unknown) return false;
  if (window_ == Window::Keeps) {
    // The window keeps what was drawn into it: the frames go straight there, and the texture
    // is not needed. The frame after the mark was found is drawn whole, over the mark.
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    return kept_ && !copyWhole_;
  }
  if (!target_ && !makeTarget(w, h)) {
    mode_ = Mode::None;  // no texture to keep: the frames go whole into the window
    return false;
  }
  if (SDL_SetRenderTarget(renderer_, target_) != 0) {
    SDL_DestroyTexture(target_);
    target_ = nullptr;
    mode_ = Mode::None;
    return false;
  }
  return kept_;
}

void KeptPicture::readMark() {
  Uint32 pixel = 0;
  const SDL_Rect corner{0, 0, 1, 1};
  const bool read =
      SDL_RenderReadPixels(renderer_, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) == 0;
  window_ = read && (pixel & 0xffffff) == kMark ? Window::Keeps : Window::Loses;
  copyWhole_ = true;  // the mark is on the window still: the next frame covers it whole
}

void KeptPicture::present() {
  if (mode_ == Mode::Target && window_ == Window::Unknown) {
    // Drawn straight into the window: the mark tells at the next frame whether it is still there.
    if (w_ > 0 && h_ > 0) {
      drawMark();
      window_ = Window::Marked;
    }
  } else if (mode_ == Mode::Target && target_ && window_ == Window::Loses) {
    // A window that loses its pixels at each present is given the whole picture every time.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
  }
  copyWhole_ = false;
  SDL_RenderPresent(renderer_);
  // A frame drawn beside the mark is not kept until the mark has told whether the window keeps it.
  kept_ = mode_ == Mode::Window ||
          (mode_ == Mode::Target && (window_ == Window::Keeps || window_ == Window::Loses));
}

void KeptPicture::drawMark() {
  const Uint32 mark = 0xff000000 | kMark;
  if (blit_.lay(&mark, 1, 1)) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, (kMark >> 16) & 0xff, (kMark >> 8) & 0xff, kMark & 0xff, 255);
  SDL_RenderDrawPoint(renderer_, 0, 0);
}

void KeptPicture::reset() {
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  kept_ = false;
  window_ = Window::Unknown;
}

}  // namespace tg
