// The baseline of the window measurements: a bare SDL2 window that clears and presents, nothing
// else. It ends after its first presented frame, like `tigers-goats --frames 1`. Built for the
// web, it is the bare page beside the game's: it marks its first frame as the game does, and
// keeps its canvas.
#include <SDL.h>

#include <cstdio>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* w =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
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
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
#endif
  return 0;
}
