#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/Types.h"

namespace tg {

class World;
class SpriteCache;
class TextCache;

// Draws the world into the window: the 1080 x 1920 reference screen letter-boxed into the
// renderer's pixels, objects in drawing order, pulsing highlights, and the fade on top.
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts);

  // The renderer's output size changed (or is known for the first time).
  void resize(int pixelW, int pixelH);
  // A window pixel in reference units.
  Vec2 toReference(float px, float py) const;
  // A reference rectangle in pixels, rounded outward-stable.
  SDL_Rect toPixels(const Rect& r) const;
  void draw(World& world, double time);
  // A fingerprint of everything drawn: when it does not change, the frame need not be drawn.
  static uint64_t signature(const World& world);
  // True while something on screen moves by itself (a pulsing highlight or a fade).
  static bool animating(const World& world);
  float scale() const { return scale_; }

 private:
  SDL_Renderer* renderer_;
  SpriteCache& sprites_;
  TextCache& texts_;
  int pixelW_ = 0;
  int pixelH_ = 0;
  float scale_ = 1;
  float offX_ = 0;
  float offY_ = 0;
};

}  // namespace tg
