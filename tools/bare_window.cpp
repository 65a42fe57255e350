// The baseline of the window measurements: a bare SDL2 window that clears and presents, nothing
// else. With no arguments it ends after its first presented frame, like `tigers-goats --frames 1`.
// Built for the web, it is the bare page beside the game's: it marks its first frame as the game
// does, and keeps its canvas.
//
// On the desktop it also stands beside a running game, waiting as the game's loop waits:
//   bare_window --wake HZ SECONDS          wakes HZ times a second and draws nothing (a still
//                                          screen's reference)
//   bare_window --redraw WxH[xN] HZ SECONDS
//                                          at each wake fills N areas of W x H (one by default),
//                                          set apart in the middle of the window, and presents
//                                          (the reference of a screen that redraws that many
//                                          areas of that size a frame)
//   bare_window --at X,Y ...               either of them with the window's corner at X,Y on the
//                                          screen, so that it covers no other window there
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

int usage() {
  std::fprintf(stderr,
               "usage: bare_window [[--at X,Y] --wake HZ SECONDS | [--at X,Y] --redraw WxH[xN] HZ "
               "SECONDS]\n");
  return 2;
}

#if !defined(__EMSCRIPTEN__)
// The game's loop: wait for input or the next wake, whichever comes first, the wake being due an
// interval after the one before.
void stay(SDL_Renderer* r, double hz, double seconds, const std::vector<SDL_Rect>& areas) {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  const double interval = 1.0 / hz;
  for (;;) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (static_cast<double>(now - start) / freq >= seconds) return;
    const double wait = interval - static_cast<double>(now - last) / freq;
    if (wait > 0) {
      // A quit (SIGTERM, as the measure ends it with) ends it, as it ends the game.
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, static_cast<int>(wait * 1000) + 1)) {
        if (e.type == SDL_QUIT) return;
        while (SDL_PollEvent(&e))
          if (e.type == SDL_QUIT) return;
      }
      continue;
    }
    last = now;
    if (areas.empty()) continue;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 12, 24, 18, 255);
    for (const SDL_Rect& area : areas) SDL_RenderFillRect(r, &area);
    SDL_RenderPresent(r);
  }
}

// N areas of w x h in rows, half an area apart, the rows as a block in the middle of the window.
std::vector<SDL_Rect> spread(int w, int h, int n) {
  w = std::min(w, kWidth);
  h = std::min(h, kHeight);
  const int across = std::max(1, std::min(n, (kWidth + w / 2) / (w + w / 2)));
  const int rows = (n + across - 1) / across;
  const int blockW = across * w + (across - 1) * (w / 2);
  const int blockH = rows * h + (rows - 1) * (h / 2);
  std::vector<SDL_Rect> out;
  for (int i = 0; i < n; ++i)
    out.push_back({(kWidth - blockW) / 2 + (i % across) * (w + w / 2),
                   std::max(0, (kHeight - blockH) / 2) + (i / across) * (h + h / 2), w, h});
  return out;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  enum class Mode { Once, Wake, Redraw } mode = Mode::Once;
  double hz = 0, seconds = 0;
  int areaW = 0, areaH = 0, areaCount = 1;
  int atX = SDL_WINDOWPOS_CENTERED, atY = SDL_WINDOWPOS_CENTERED;
  if (argc >= 3 && std::strcmp(argv[1], "--at") == 0) {
    if (std::sscanf(argv[2], "%d,%d", &atX, &atY) != 2) return usage();
    argc -= 2;
    argv += 2;
    if (argc == 1) return usage();
  }
  if (argc == 4 && std::strcmp(argv[1], "--wake") == 0) {
    mode = Mode::Wake;
    hz = std::atof(argv[2]);
    seconds = std::atof(argv[3]);
  } else if (argc == 5 && std::strcmp(argv[1], "--redraw") == 0) {
    mode = Mode::Redraw;
    if (std::sscanf(argv[2], "%dx%dx%d", &areaW, &areaH, &areaCount) < 2 || areaW <= 0 ||
        areaH <= 0 || areaCount <= 0)
      return usage();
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
  SDL_Window* w = SDL_CreateWindow("bare", atX, atY, kWidth, kHeight, 0);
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
  if (mode != Mode::Once)
    stay(r, hz, seconds,
         mode == Mode::Redraw ? spread(areaW, areaH, areaCount) : std::vector<SDL_Rect>{});
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
#endif
  return 0;
}
