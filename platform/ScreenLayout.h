#pragma once

#include <string>

#include "platform/LandscapePlace.h"
#include "platform/Types.h"

namespace tg {

class GameObject;

// The screen the scenes are shown on. Portrait is the 1080 x 1920 reference screen exactly as
// the scenes are built; landscape is a 1920 x 1080 one on which each object is drawn at its
// LandscapePlace. The scenes themselves always live in portrait units: only drawing and taps go
// through this.
class ScreenLayout {
 public:
  enum class Shape { Portrait, Landscape };
  static constexpr Vec2 kPortrait{1080, 1920};
  static constexpr Vec2 kLandscape{1920, 1080};
  // Landscape for a screen wider than tall; a square one stays portrait.
  static Shape shapeFor(int width, int height) {
    return width > height ? Shape::Landscape : Shape::Portrait;
  }

  ScreenLayout() = default;
  explicit ScreenLayout(Shape shape) : shape_(shape) {}
  Shape shape() const { return shape_; }
  bool landscape() const { return shape_ == Shape::Landscape; }
  // The reference size of this screen.
  Vec2 size() const { return landscape() ? kLandscape : kPortrait; }

  // The place that applies to the object: its own or its nearest ancestor's. On none the portrait
  // screen is drawn shrunk into the middle of the landscape one, as a letter-box would.
  const LandscapePlace& placeOf(const GameObject& o) const;
  // A rectangle in the object's portrait units, on this screen.
  Rect map(const GameObject& o, const Rect& portrait) const;
  // Where the object itself is drawn on this screen.
  Rect drawn(const GameObject& o) const;
  // How much larger than in portrait the object's texts are drawn.
  float scaleOf(const GameObject& o) const;
  // The picture drawn for an object whose portrait picture is `sprite`.
  const std::string& spriteOf(const GameObject& o, const std::string& sprite) const;

 private:
  Shape shape_ = Shape::Portrait;
};

}  // namespace tg
