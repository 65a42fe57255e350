#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/Keys.h"
#include "platform/Object.h"
#include "platform/sdl/SceneRenderer.h"

namespace tg {

class SpriteCache;

// Draws what the player's pointer and keys point at, over the scene and apart from it: a hovered
// button lighter, one held down darker, and the keyboard's focus ring (round on a board point,
// square round a button). None of it changes what a tap or a key does.
class FocusPainter : public SceneDecor {
 public:
  FocusPainter(SDL_Renderer* renderer, SpriteCache& sprites, const SceneRenderer& scene)
      : renderer_(renderer), sprites_(sprites), scene_(scene) {}

  // What the next picture shows: the button under the mouse (none for touch), whether it is held
  // down, and the focus ring.
  void set(ObjectRef hovered, bool held, std::optional<FocusRing> ring);
  ObjectRef hovered() const { return hovered_; }
  // A summary of what set() was given last; it differs whenever the picture would.
  uint64_t look() const;

  void afterObject(const GameObject& object, const SDL_Rect& dst) override;
  void overlay() override;

  static constexpr const char* kRingSprite = "focus_ring";

 private:
  SDL_Renderer* renderer_;
  SpriteCache& sprites_;
  const SceneRenderer& scene_;
  ObjectRef hovered_;
  bool held_ = false;
  std::optional<FocusRing> ring_;
};

}  // namespace tg
