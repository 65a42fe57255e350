#pragma once

#include "platform/KeptRef.h"
#include "platform/Widgets.h"

namespace tg {

// A button drawn dimmed while pressing it does nothing. Its Image is kept between frames and its
// tint written only when it changes, since most frames change neither.
class DimmedButton {
 public:
  static constexpr float kLit = 1.0f;
  static constexpr float kDimmed = 0.4f;

  // Lights `button`, or dims it, in `world`, the current world.
  void show(ObjectRef button, bool lit, const World& world) {
    if (image_.fresh(button, world))
      light(image_.kept(), lit);
    else
      showFound(button, lit, world);
  }

 private:
  static void light(Image* image, bool lit) {
    if (!image) return;
    const float alpha = lit ? kLit : kDimmed;
    if (image->tint.a != alpha) image->tint.a = alpha;
  }
  [[gnu::noinline]] void showFound(ObjectRef button, bool lit, const World& world) {
    light(image_.get(button, world), lit);
  }

  KeptRef<Image> image_;
};

}  // namespace tg
