// The baseline of the window measurements: a bare SDL2 window that clears and presents, nothing
// else. With no arguments it ends after its first presented frame, like `tigers-goats --frames 1`.
// Built for the web, it is the bare page beside the game's: it marks its first frame as the game
// does, and keeps its canvas.
//
// On the desktop it also stands beside a running game, waiting as the game's loop waits:
//   bare_window --wake HZ SECONDS          wakes HZ times a second and draws nothing (a still
//                                          screen's reference)
//   bare_window --redraw WxH HZ SECONDS    at each wake fills a W x H area in the middle of the
//                                          window and presents (the reference of a screen that
//                                          redraws that many pixels a frame)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

int usage() {
  std::fprintf(stderr, "usage: bare_window [--wake HZ SECONDS | --redraw WxH HZ SECONDS]\n");
  return 2;
}

#if !defined(__EMSCRIPTEN__)
// The game's loop: wait for input or the next wake, whichever comes first, the wake being due an
// interval after the one before.
void stay(SDL_Renderer* r, double hz, double seconds, const SDL_Rect* area) {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  const double interval = 1.0 / hz;
  for (;;) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (static_cast<double>(now - start) / freq >= seconds) return;
    const double wait = interval - static_cast<double>(now - last) / freq;
    if (wait > 0) {
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, static_cast<int>(wait * 1000) + 1))
        while (SDL_PollEvent(&e)) {
        }
      continue;
    }
    last = now;
    if (!area) continue;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 12, 24, 18, 255);
    SDL_RenderFillRect(r, area);
    SDL_RenderPresent(r);
  }
}
#endif

}  // namespace

int main(int argc, char** argv) {
  enum class Mode { Once, Wake, Redraw } mode = Mode::Once;
  double hz = 0, seconds = 0;
  SDL_Rect area{0, 0, 0, 0};
  if (argc == 4 && std::strcmp(argv[1], "--wake") == 0) {
    mode = Mode::Wake;
    hz = std::atof(argv[2]);
    seconds = std::atof(argv[3]);
  } else if (argc == 5 && std::strcmp(argv[1], "--redraw") == 0) {
    mode = Mode::Redraw;
    if (std::sscanf(argv[2], "%dx%d", &area.w, &area.h) != 2 || area.w <= 0 || area.h <= 0)
      return usage();
    area.w = area.w < kWidth ? area.w : kWidth;
    area.h = area.h < kHeight ? area.h : kHeight;
    area.x = (kWidth - area.w) / 2;
    area.y = (kHeight - area.h) / 2;
    hz = std::atof(argv[3]);
    seconds = std::atof(argv[4]);
  } else if (argc != 1) {
    return usage();
  }
  if (mode != Mode::Once && (hz <= 0 || seconds <= 0)) return usage();

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* w =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
  // Staying beside the game, it asks for the renderer the game asks for.
  SDL_Renderer* r = nullptr;
  if (w && mode != Mode::Once) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC);
  if (w && !r) r = SDL_CreateRenderer(w, -1, 0);
  if (!r) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
#if defined(__EMSCRIPTEN__)
  EM_ASM({
    performance.mark("first-frame");
    if (Module.tgStarted) Module.tgStarted();
  });
#else
  if (mode != Mode::Once) stay(r, hz, seconds, mode == Mode::Redraw ? &area : nullptr);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
#endif
  return 0;
}
