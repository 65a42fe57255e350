#pragma once

// Screenshots of the virtual X screen: taken into a test's own folder, shown to people in the
// build folder, and read back for their colours.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/window/GameWindow.h"

namespace tgtest {

struct Rgb {
  double r, g, b;
  double distance(const Rgb& o) const {
    return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b));
  }
};

// A screenshot read back from its file.
class Shot {
 public:
  explicit Shot(const std::string& path) {
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
    }
  }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  ~Shot() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return surface_ != nullptr; }
  Rgb at(int x, int y) const {
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {double(p[0]), double(p[1]), double(p[2])};
  }
  // The mean colour of a square patch centred on a screen pixel.
  Rgb patch(int cx, int cy, int half = 6) const {
    Rgb sum{0, 0, 0};
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
      for (int x = cx - half; x <= cx + half; ++x) {
        if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) continue;
        const Rgb c = at(x, y);
        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        ++n;
      }
    return {sum.r / n, sum.g / n, sum.b / n};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

// A screenshot of the whole X screen into `folder` (what the test reads back, so a run beside
// this one never overwrites it), then copied into `shown` for people to look at, by a rename so
// that nobody sees half of it. The path of the test's own copy.
inline std::string takeScreenshot(const std::filesystem::path& folder,
                                  const std::filesystem::path& shown, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path path = folder / (name + ".png");
  mustRun("import -window root " + path.string());
  const fs::path part = shown / ("." + name + ".png." + std::to_string(getpid()));
  std::error_code ec;
  if (fs::copy_file(path, part, fs::copy_options::overwrite_existing, ec))
    fs::rename(part, shown / (name + ".png"), ec);
  return path.string();
}

}  // namespace tgtest
