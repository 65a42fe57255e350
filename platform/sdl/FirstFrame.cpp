#include "platform/sdl/FirstFrame.h"

#include <sys/stat.h>

#include <SDL_opengl.h>

#include <string_view>

#include "platform/sdl/FrameSums.h"
#include "platform/sdl/RendererKind.h"

namespace tg {

namespace {

using sums::mix;

// Changes whenever what a kept frame is made of, or how it is laid, changes.
constexpr uint64_t kLayout = 1;

// The game's binary as it is now (a new build may draw the same scene otherwise); 0 where it
// cannot be told.
uint64_t binaryIdentity() {
#if defined(__linux__)
  struct stat st {};
  if (::stat("/proc/self/exe", &st) != 0) return 0;
  uint64_t h = 0;
  mix(h, static_cast<uint64_t>(st.st_size));
  mix(h, static_cast<uint64_t>(st.st_ino));
  mix(h,
      static_cast<uint64_t>(st.st_mtim.tv_sec) << 30 ^ static_cast<uint64_t>(st.st_mtim.tv_nsec));
  return h;
#else
  return 0;
#endif
}

// SDL's version and the window's pixel format, beside the renderer's own identity.
uint64_t withSdl(uint64_t h, SDL_Renderer* renderer) {
  SDL_version sdl;
  SDL_GetVersion(&sdl);
  mix(h, uint64_t{sdl.major} << 16 | uint64_t{sdl.minor} << 8 | sdl.patch);
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  mix(h, window ? SDL_GetWindowPixelFormat(window) : 0);
  return h;
}

// The GL driver that draws, its version and SDL's: a frame kept by one is not shown by another.
uint64_t driverIdentity(SDL_Renderer* renderer) {
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return 0;
  uint64_t h = 0;
  for (const GLenum what : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
    const char* text = reinterpret_cast<const char*>(getString(what));
    mix(h, std::string_view(text ? text : ""));
  }
  return withSdl(h, renderer);
}

// The window's own pixels, which the software renderer draws into, where a kept frame's values
// can go into them as they are: 32 bits a pixel, red, green and blue where ARGB8888 has them,
// `w` x `h` of them and no lock needed. None otherwise.
SDL_Surface* windowPixels(SDL_Renderer* renderer, int w, int h) {
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!s || !s->pixels || SDL_MUSTLOCK(s) || s->w != w || s->h != h) return nullptr;
  const Uint32 f = s->format->format;
  return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888 ? s : nullptr;
}

}  // namespace

FirstFrame::FirstFrame(SDL_Renderer* renderer, const std::string& diskDir)
    : renderer_(renderer), blit_(renderer) {
  if (diskDir.empty()) return;
  uint64_t driver = 0;
  if (blit_.usable()) {
    driver = driverIdentity(renderer_);
  } else if (int w = 0, h = 0; softwareRenderer(renderer_) &&
                               SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 &&
                               windowPixels(renderer_, w, h)) {
    intoWindow_ = true;
    driver = withSdl(sums::ofBytes("software"), renderer_);
  }
  const uint64_t binary = binaryIdentity();
  if (!binary || !driver) return;
  identity_ = kLayout;
  mix(identity_, binary);
  mix(identity_, driver);
  disk_ = std::make_unique<SpriteDisk>(diskDir);
  if (!disk_->usable()) disk_.reset();
}

std::string FirstFrame::fileOf(uint64_t sum, int* w, int* h) const {
  if (!disk_ || !sum || SDL_GetRenderTarget(renderer_) ||
      SDL_GetRendererOutputSize(renderer_, w, h) != 0)
    return {};
  return SpriteDisk::fileName("first_frame", *w, *h, sum ^ identity_);
}

bool FirstFrame::show(uint64_t sum) {
  int w = 0, h = 0;
  const std::string file = fileOf(sum, &w, &h);
  if (file.empty()) return false;
  if (intoWindow_) {
    // What SDL has queued goes into the window before the frame is laid, not over it.
    SDL_RenderFlush(renderer_);
    SDL_Surface* window = windowPixels(renderer_, w, h);
    if (!window) return false;
    return disk_->readInto(file, w, h, sum ^ identity_, [&](int pw, int ph, int* pitch) -> void* {
      if (pw != w || ph != h) return nullptr;
      *pitch = window->pitch;
      return window->pixels;
    });
  }
  // Only a frame of the window's size, as it was kept.
  return disk_->readMapped(file, w, h, sum ^ identity_, [&](const void* pixels, int pw, int ph) {
    return pw == w && ph == h && blit_.lay(pixels, w, h);
  });
}

void FirstFrame::read(uint64_t sum) {
  file_ = fileOf(sum, &w_, &h_);
  if (file_.empty()) return;
  key_ = sum ^ identity_;
  pixels_.resize(static_cast<size_t>(w_) * static_cast<size_t>(h_));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), w_ * 4) !=
      0)
    file_.clear();
}

void FirstFrame::save() {
  if (!file_.empty()) disk_->write(file_, w_, h_, key_, w_, h_, pixels_.data(), w_ * 4);
  file_.clear();
  std::vector<Uint32>().swap(pixels_);
}

}  // namespace tg
