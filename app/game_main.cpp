// The game in a window.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sdl/SdlApp.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"

#ifndef TG_VERSION
#define TG_VERSION "0"
#endif
#ifndef TG_FONT_FILE
#define TG_FONT_FILE "DejaVuSans-Bold.ttf"
#endif

namespace {

const char* const kUsage =
    "Usage: tigers-goats [OPTION]...\n"
    "Play Tigers & Goats: move the goats and trap every tiger.\n"
    "\n"
    "  --windowed WxH    open a window of W x H pixels (default: fit the screen)\n"
    "  --fullscreen      fill the screen\n"
    "  --data-dir DIR    keep statistics and settings in DIR\n"
    "  --frames N        quit after N drawn frames (for measurements)\n"
    "  --seed N          seed the tigers' choices (for tests)\n"
    "  --time-scale X    run the game X times faster than real time (for tests)\n"
    "  --verbose         print the game's log on standard error\n"
    "  --help            show this help and exit\n"
    "  --version         show the version and exit\n";

int usageError(const std::string& what) {
  std::fprintf(stderr, "tigers-goats: %s\nTry 'tigers-goats --help'.\n", what.c_str());
  return 2;
}

bool parseNumber(const char* text, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return end && *end == '\0' && end != text && out >= 0;
}

bool isDir(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile((path + "/board.svg").c_str(), "rb");
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

// The assets lie beside the binary in the build tree, and in share/ when installed.
std::string findAssets() {
  std::string base;
  if (char* p = SDL_GetBasePath()) {
    base = p;
    SDL_free(p);
  }
  for (const std::string& dir : {base + "assets", base + "../share/tigers-goats/assets"})
    if (isDir(dir + "/sprites")) return dir;
  return base + "assets";
}

}  // namespace

int main(int argc, char** argv) {
  tg::AppOptions options;
  options.seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() &
                                       0xffffffffu);
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)name;
      return argv[++i];
    };
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--version") {
      std::printf("tigers-goats %s\n", TG_VERSION);
      return 0;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--windowed") {
      const char* v = value("--windowed");
      int w = 0, h = 0;
      if (!v || std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 100 || h < 100 || w > 16384 ||
          h > 16384)
        return usageError("--windowed takes a size such as 540x960");
      options.width = w;
      options.height = h;
    } else if (arg == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v || !*v) return usageError("--data-dir takes a folder");
      options.dataDir = v;
    } else if (arg == "--time-scale") {
      const char* v = value("--time-scale");
      double x = v ? std::atof(v) : 0;
      if (!(x >= 0.1 && x <= 20)) return usageError("--time-scale takes a factor from 0.1 to 20");
      options.timeScale = x;
    } else if (arg == "--frames" || arg == "--seed") {
      const char* v = value(argv[i]);
      long n = 0;
      if (!v || !parseNumber(v, n)) return usageError(std::string(arg) + " takes a number");
      if (arg == "--frames")
        options.frames = n;
      else
        options.seed = static_cast<uint32_t>(n);
    } else {
      return usageError("unknown option " + std::string(arg));
    }
  }
  const std::string assets = findAssets();
  options.spriteDir = assets + "/sprites";
  options.fontPath = assets + "/fonts/" + TG_FONT_FILE;
  options.soundDir = assets + "/sounds";
  for (const char* s : tg::kAllSprites) options.requiredSprites.emplace_back(s);
  return tg::runWindowedGame(options, tg::bootGame);
}
