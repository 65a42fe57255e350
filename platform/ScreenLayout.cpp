/*
 * Turns portrait rectangles, text scale and sprite choice into those of the current screen. In
 * portrait nothing is altered. In landscape placeOf finds the transform that map and scaleOf
 * apply, while drawn and spriteOf also look at the object's own place.
 */
#include "platform/ScreenLayout.h"

#include "platform/Object.h"

namespace tg {

namespace {
// The portrait screen letter-boxed into the landscape one.
const LandscapePlace kLetterbox{{540, 960}, {960, 540}, 1080.0f / 1920.0f};
}  // namespace

const LandscapePlace& ScreenLayout::placeOf(const GameObject& o) const {
  for (const GameObject* at = &o; at; at = at->parent().get())
    if (const LandscapePlace* p = at->get<LandscapePlace>()) return *p;
  return kLetterbox;
}

Rect ScreenLayout::map(const GameObject& o, const Rect& r) const {
  if (!landscape()) return r;
  const LandscapePlace& p = placeOf(o);
  // Under kLetterbox the scale is 0.5625, so portrait x 0 lands at 960 - 540 * 0.5625 = 656.25.
  return {p.To.x + (r.x - p.From.x) * p.Scale, p.To.y + (r.y - p.From.y) * p.Scale, r.w * p.Scale,
          r.h * p.Scale};
}

Rect ScreenLayout::drawn(const GameObject& o) const {
  const Rect r = map(o, o.rect());
  if (!landscape()) return r;
  const LandscapePlace* own = o.get<LandscapePlace>();
  // Size is not inherited: an ancestor's place moves and scales the object through map only.
  if (!own || own->Size.x <= 0 || own->Size.y <= 0) return r;
  const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  return {c.x - own->Size.x / 2, c.y - own->Size.y / 2, own->Size.x, own->Size.y};
}

float ScreenLayout::scaleOf(const GameObject& o) const {
  return landscape() ? placeOf(o).Scale : 1;
}

const std::string& ScreenLayout::spriteOf(const GameObject& o, const std::string& sprite) const {
  if (!landscape()) return sprite;
  const LandscapePlace* own = o.get<LandscapePlace>();
  return own && !own->Sprite.empty() ? own->Sprite : sprite;
}

}  // namespace tg
