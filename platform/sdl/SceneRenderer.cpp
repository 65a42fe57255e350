#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace tg {

namespace {
constexpr float kRefW = 1080;
constexpr float kRefH = 1920;
constexpr double kPulseHz = 1.2;
const char* const kHighlightSprite = "threat";
const SDL_Color kLetterbox{12, 24, 18, 255};

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

void mix(uint64_t& h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}
void mix(uint64_t& h, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  mix(h, uint64_t{bits});
}
void mix(uint64_t& h, const std::string& s) {
  uint64_t v = 1469598103934665603ULL;
  for (unsigned char c : s) v = (v ^ c) * 1099511628211ULL;
  mix(h, v);
}
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts)
    : renderer_(renderer), sprites_(sprites), texts_(texts) {}

void SceneRenderer::resize(int pixelW, int pixelH) {
  pixelW_ = pixelW;
  pixelH_ = pixelH;
  scale_ = std::min(static_cast<float>(pixelW) / kRefW, static_cast<float>(pixelH) / kRefH);
  offX_ = (static_cast<float>(pixelW) - kRefW * scale_) / 2;
  offY_ = (static_cast<float>(pixelH) - kRefH * scale_) / 2;
}

Vec2 SceneRenderer::toReference(float px, float py) const {
  return {(px - offX_) / scale_, (py - offY_) / scale_};
}

SDL_Rect SceneRenderer::toPixels(const Rect& r) const {
  int x0 = static_cast<int>(std::lround(offX_ + r.x * scale_));
  int y0 = static_cast<int>(std::lround(offY_ + r.y * scale_));
  int x1 = static_cast<int>(std::lround(offX_ + (r.x + r.w) * scale_));
  int y1 = static_cast<int>(std::lround(offY_ + (r.y + r.h) * scale_));
  return {x0, y0, x1 - x0, y1 - y0};
}

void SceneRenderer::draw(World& world, double time) {
  SDL_SetRenderDrawColor(renderer_, kLetterbox.r, kLetterbox.g, kLetterbox.b, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect screen = toPixels({0, 0, kRefW, kRefH});
  SDL_RenderSetClipRect(renderer_, &screen);

  const float pulse =
      static_cast<float>(0.6 + 0.4 * std::sin(time * kPulseHz * 2 * 3.14159265358979));
  for (ObjectRef ref : world.drawOrder()) {
    GameObject* o = ref.get();
    if (!o || !o->activeInHierarchy()) continue;
    SDL_Rect dst = toPixels(o->rect());
    if (const Image* image = o->get<Image>(); image && !image->sprite.empty()) {
      if (SDL_Texture* t = sprites_.get(image->sprite, dst.w, dst.h)) {
        SDL_SetTextureColorMod(t, channel(image->tint.r), channel(image->tint.g),
                               channel(image->tint.b));
        SDL_SetTextureAlphaMod(t, channel(image->tint.a));
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
      }
    }
    if (const Animator* a = o->get<Animator>(); a && a->GetBool("Show")) {
      if (SDL_Texture* t = sprites_.get(kHighlightSprite, dst.w, dst.h)) {
        SDL_SetTextureAlphaMod(t, channel(pulse));
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
      }
    }
    if (const Text* text = o->get<Text>(); text && !text->text.empty()) {
      // A caption fades with the picture it is written on.
      float alpha = text->color.a;
      if (const GameObject* parent = o->parent().get())
        if (const Image* under = parent->get<Image>()) alpha *= under->tint.a;
      SDL_Color c{channel(text->color.r), channel(text->color.g), channel(text->color.b),
                  channel(alpha)};
      int px = static_cast<int>(std::lround(text->size * o->scale * scale_));
      if (SDL_Texture* t = texts_.get(text->text, px, c, dst.w)) {
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        SDL_Rect at{dst.x + (dst.w - tw) / 2, dst.y + (dst.h - th) / 2, tw, th};
        SDL_RenderCopy(renderer_, t, nullptr, &at);
      }
    }
  }
  texts_.sweep();

  const SceneTransition& fade = world.transition();
  if (fade.alpha() > 0) {
    Color c = fade.color();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b),
                           channel(fade.alpha()));
    SDL_RenderFillRect(renderer_, &screen);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

uint64_t SceneRenderer::signature(const World& world) {
  uint64_t h = 0;
  for (ObjectRef ref : world.drawOrder()) {
    const GameObject* o = ref.get();
    if (!o || !o->activeInHierarchy()) continue;
    mix(h, uint64_t{ref.index()} << 32 | ref.generation());
    Rect r = o->rect();
    mix(h, r.x);
    mix(h, r.y);
    mix(h, r.w);
    mix(h, r.h);
    if (const Image* image = o->get<Image>()) {
      mix(h, image->sprite);
      mix(h, image->tint.r);
      mix(h, image->tint.g);
      mix(h, image->tint.b);
      mix(h, image->tint.a);
    }
    if (const Text* text = o->get<Text>()) mix(h, text->text);
    if (const Animator* a = o->get<Animator>()) mix(h, uint64_t{a->GetBool("Show")});
  }
  mix(h, world.transition().alpha());
  return h;
}

bool SceneRenderer::animating(const World& world) {
  if (world.transition().running()) return true;
  for (ObjectRef ref : world.drawOrder()) {
    const GameObject* o = ref.get();
    if (!o || !o->activeInHierarchy()) continue;
    if (const Animator* a = o->get<Animator>(); a && a->GetBool("Show")) return true;
  }
  return false;
}

}  // namespace tg
