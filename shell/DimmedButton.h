#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace tg {

// A button drawn dimmed while pressing it does nothing. Its Image is kept between frames and its
// tint written only when it changes, since most frames change neither.
class DimmedButton {
 public:
  static constexpr float kLit = 1.0f;
  static constexpr float kDimmed = 0.4f;

  DimmedButton() = default;
  // A copy (the component of a copied template) finds its own Image.
  DimmedButton(const DimmedButton&) {}
  DimmedButton& operator=(const DimmedButton&) {
    seen_ = 0;
    return *this;
  }

  // Lights `button`, or dims it, in `world`, the current world.
  void show(const ObjectRef& button, bool lit, const World& world) {
    if (fresh(button, world))
      lightKept(lit);
    else
      showFound(button, lit, world);
  }
  // Whether the Image kept is still what `button` resolves to in `world`; then lightKept() may
  // stand for show(). The Image a reference resolves to changes only with a shown change of the
  // world or another target; a target is the same when all of its reference is, compared in two
  // loads.
  bool fresh(const ObjectRef& button, const World& world) const {
    return seen_ == world.shownChanges() && names(button);
  }
  // Whether `button` is the reference kept, as all of its bytes tell: while the world has shown
  // nothing new since the last show(), that alone makes it fresh.
  bool names(const ObjectRef& button) const {
    return std::memcmp(&button, &button_, sizeof button) == 0;
  }
  void lightKept(bool lit) const { light(image_, lit); }
  // As show(), and keeps the light given, which relight() writes again.
  void showKept(const ObjectRef& button, bool lit, const World& world) {
    show(button, lit, world);
    keptBits_ = bitsOf(lit ? kLit : kDimmed);
  }
  // The light that showKept() last gave, written again to the Image kept: for a step whose light
  // stands while the button is fresh, and which then need not choose it again.
  void relight() const { write(image_, keptBits_); }

 private:
  static_assert(std::has_unique_object_representations_v<ObjectRef>,
                "a reference is its bytes, so equal bytes name the same target");
  static uint32_t bitsOf(float alpha) {
    uint32_t bits;
    std::memcpy(&bits, &alpha, sizeof bits);
    return bits;
  }
  // Neither alpha is a zero or not a number, so a tint is the alpha just when its bits are.
  static void write(Image* image, uint32_t bits) {
    if (!image) return;
    if (bitsOf(image->tint.a) != bits) std::memcpy(&image->tint.a, &bits, sizeof bits);
  }
  static void light(Image* image, bool lit) { write(image, bitsOf(lit ? kLit : kDimmed)); }
  // Taken by reference, so that the frames that find the kept Image pass nothing on.
  [[gnu::noinline]] void showFound(const ObjectRef& button, bool lit, const World& world) {
    image_ = Ref<Image>(button).get();
    button_ = button;
    seen_ = world.shownChanges();
    light(image_, lit);
  }

  ObjectRef button_;
  uint64_t seen_ = 0;  // a world's count starts at 1
  Image* image_ = nullptr;
  uint32_t keptBits_ = 0;  // the alpha that showKept() last gave
};

}  // namespace tg
