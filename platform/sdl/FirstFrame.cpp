#include "platform/sdl/FirstFrame.h"

#include <sys/stat.h>

#include <SDL_opengl.h>

#include <string_view>

#include "platform/sdl/FrameSums.h"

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

// The driver that draws, its version and SDL's: a frame kept by one is not shown by another.
uint64_t driverIdentity(SDL_Renderer* renderer) {
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return 0;
  uint64_t h = 0;
  for (const GLenum what : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
    const char* text = reinterpret_cast<const char*>(getString(what));
    mix(h, std::string_view(text ? text : ""));
  }
  SDL_version sdl;
  SDL_GetVersion(&sdl);
  mix(h, uint64_t{sdl.major} << 16 | uint64_t{sdl.minor} << 8 | sdl.patch);
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  mix(h, window ? SDL_GetWindowPixelFormat(window) : 0);
  return h;
}

}  // namespace

FirstFrame::FirstFrame(SDL_Renderer* renderer, const std::string& diskDir)
    : renderer_(renderer), blit_(renderer) {
  if (diskDir.empty() || !blit_.usable()) return;
  const uint64_t binary = binaryIdentity();
  const uint64_t driver = driverIdentity(renderer_);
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
