// Rasterises one of our SVG sprites exactly as the game does (SDL2_image) and saves it as a PNG,
// so that art can be looked at without starting the game.
//   svg_preview IN.svg OUT.png WIDTH HEIGHT
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: svg_preview IN.svg OUT.png WIDTH HEIGHT\n");
    return 2;
  }
  SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
  if (!rw) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, std::atoi(argv[3]), std::atoi(argv[4]));
  SDL_RWclose(rw);
  if (!s) {
    std::fprintf(stderr, "cannot rasterise %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  int rc = IMG_SavePNG(s, argv[2]) == 0 ? 0 : 1;
  SDL_FreeSurface(s);
  return rc;
}
