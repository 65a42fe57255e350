#include "platform/sdl/FocusPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/Widgets.h"
#include "platform/sdl/FrameSums.h"
#include "platform/sdl/SpriteCache.h"

namespace tg {

namespace {
// How much lighter a hovered button is, and how much darker a held one, out of 255.
constexpr Uint8 kHoverLight = 56;
constexpr Uint8 kHeldDark = 72;
// The round ring is drawn this much larger than its point, so that it goes round a piece there.
constexpr float kRoundGrowth = 200.0f / 170.0f;
// The square ring: its distance from the button and its width, in reference units.
constexpr float kSquareGap = 8;
constexpr float kSquareWidth = 18;
constexpr float kSquareOutline = 4;
constexpr SDL_Color kRingLight{246, 241, 228, 255};
constexpr SDL_Color kRingDark{18, 36, 26, 255};

using sums::mix;

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// A frame of the given width just inside `r`.
void frameInside(SDL_Renderer* renderer, const SDL_Rect& r, int width) {
  const SDL_Rect sides[4] = {{r.x, r.y, r.w, width},
                             {r.x, r.y + r.h - width, r.w, width},
                             {r.x, r.y + width, width, r.h - 2 * width},
                             {r.x + r.w - width, r.y + width, width, r.h - 2 * width}};
  SDL_RenderFillRects(renderer, sides, 4);
}
}  // namespace

void FocusPainter::set(ObjectRef hovered, bool held, std::optional<FocusRing> ring) {
  hovered_ = hovered;
  held_ = held && hovered;
  ring_ = ring;
}

uint64_t FocusPainter::look() const {
  uint64_t h = 0;
  if (const GameObject* o = hovered_.get()) {
    mix(h, uint64_t{hovered_.index()} << 32 | hovered_.generation());
    mix(h, uint64_t{held_ ? 2u : 1u});
    mix(h, scene_.toPixels(o->rect()));
  }
  if (ring_) {
    mix(h, uint64_t{ring_->round ? 4u : 3u});
    mix(h, scene_.toPixels(ring_->rect));
  }
  return h;
}

void FocusPainter::afterObject(const GameObject& object, const SDL_Rect& dst) {
  if (!hovered_ || hovered_.get() != &object) return;
  const Image* image = object.get<Image>();
  if (!image || image->sprite.empty()) return;
  SDL_Texture* t = sprites_.get(image->sprite, dst.w, dst.h);
  if (!t) return;
  // The button's own picture again, added for light or laid in black for dark, so the tint keeps
  // to its shape; its caption, a child, is drawn after it, on top.
  const Uint8 fade = channel(image->tint.a);
  if (held_) {
    SDL_SetTextureColorMod(t, 0, 0, 0);
    SDL_SetTextureAlphaMod(t, static_cast<Uint8>(kHeldDark * fade / 255));
    sprites_.copy(t, dst);
  } else {
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, static_cast<Uint8>(kHoverLight * fade / 255));
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
    sprites_.copy(t, dst);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureColorMod(t, channel(image->tint.r), channel(image->tint.g), channel(image->tint.b));
  SDL_SetTextureAlphaMod(t, fade);
}

void FocusPainter::overlay() {
  if (!ring_) return;
  const Rect r = ring_->rect;
  if (ring_->round) {
    const float w = r.w * kRoundGrowth, h = r.h * kRoundGrowth;
    const SDL_Rect dst = scene_.toPixels({r.x + r.w / 2 - w / 2, r.y + r.h / 2 - h / 2, w, h});
    if (SDL_Texture* t = sprites_.get(kRingSprite, dst.w, dst.h)) {
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, 255);
      sprites_.copy(t, dst);
    }
    return;
  }
  // Light between two dark lines, so that it reads on the gold buttons and on the dark table.
  const float out = kSquareGap + kSquareWidth;
  const SDL_Rect outer = scene_.toPixels({r.x - out, r.y - out, r.w + 2 * out, r.h + 2 * out});
  const float scale = scene_.scale();
  const int width = std::max(3, static_cast<int>(std::lround(kSquareWidth * scale)));
  const int line = std::max(1, static_cast<int>(std::lround(kSquareOutline * scale)));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, kRingDark.r, kRingDark.g, kRingDark.b, kRingDark.a);
  frameInside(renderer_, outer, width);
  SDL_SetRenderDrawColor(renderer_, kRingLight.r, kRingLight.g, kRingLight.b, kRingLight.a);
  frameInside(renderer_, {outer.x + line, outer.y + line, outer.w - 2 * line, outer.h - 2 * line},
              width - 2 * line);
}

}  // namespace tg
