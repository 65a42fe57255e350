#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/FrameSums.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace tg {

namespace {
constexpr double kPulseHz = 1.2;
// The pulse is drawn at the nearest of this many instants of its cycle: 26 ms apart, so that at
// 30 frames a second each frame shows the light at most 13 ms from its time, less than half a
// frame, and every frame a step of its own. The light's strength is 0.6 + 0.4 sin of the phase,
// the same at an instant and its mirror across the peak: the cycle's instants show
// kSteps / 2 + 1 strengths, from the brightest (step 0) to the dimmest.
constexpr int kInstants = 32;
constexpr int kSteps = kInstants / 2 + 1;
const char* const kHighlightSprite = "threat";
// The flag that lights an object's highlight; made once, not at each look-up of it.
const std::string kShow = "Show";
const SDL_Color kLetterbox{12, 24, 18, 255};

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// The step of the pulse shown at `time`, and the light's strength at a step.
int pulseStep(double time) {
  const long instant = std::lround(time * kPulseHz * kInstants);
  // The brightest instant is a quarter of the cycle in; from there the steps go down and back up.
  const int fromPeak =
      static_cast<int>(((instant - kInstants / 4) % kInstants + kInstants) % kInstants);
  return fromPeak <= kInstants / 2 ? fromPeak : kInstants - fromPeak;
}
float pulseAt(int step) {
  return static_cast<float>(0.6 + 0.4 * std::cos(step * 3.14159265358979 / (kSteps - 1)));
}

using sums::mix;

// Four channels as they are drawn, packed.
uint64_t colour(float r, float g, float b, float a) {
  return uint64_t{channel(r)} << 24 | uint64_t{channel(g)} << 16 | uint64_t{channel(b)} << 8 |
         channel(a);
}

// The nearest pixel, a half rounded up on either side of zero: an area drawn with its origin
// moved by whole pixels (a glow's own picture) puts every edge where the window has it, so its
// objects keep their sizes and their textures.
int pixelOf(float v) {
  return static_cast<int>(std::floor(static_cast<double>(v) + 0.5));
}
// Overlapping rectangles are merged so nothing is drawn twice.
void merge(std::vector<SDL_Rect>& out) {
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t a = 0; a < out.size() && !merged; ++a)
      for (size_t b = a + 1; b < out.size() && !merged; ++b)
        if (SDL_HasIntersection(&out[a], &out[b])) {
          SDL_UnionRect(&out[a], &out[b], &out[a]);
          out.erase(out.begin() + static_cast<long>(b));
          merged = true;
        }
  }
}
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts)
    : renderer_(renderer), sprites_(sprites), texts_(texts), blit_(renderer) {}

void SceneRenderer::resize(int pixelW, int pixelH) {
  pixelW_ = pixelW;
  pixelH_ = pixelH;
  layout_ = ScreenLayout(ScreenLayout::shapeFor(pixelW, pixelH));
  const Vec2 ref = layout_.size();
  scale_ = std::min(static_cast<float>(pixelW) / ref.x, static_cast<float>(pixelH) / ref.y);
  offX_ = (static_cast<float>(pixelW) - ref.x * scale_) / 2;
  offY_ = (static_cast<float>(pixelH) - ref.y * scale_) / 2;
  invalidate();
}

Vec2 SceneRenderer::toReference(float px, float py) const {
  return {(px - offX_) / scale_, (py - offY_) / scale_};
}

SDL_Rect SceneRenderer::toPixels(const Rect& r) const {
  int x0 = pixelOf(offX_ + r.x * scale_);
  int y0 = pixelOf(offY_ + r.y * scale_);
  int x1 = pixelOf(offX_ + (r.x + r.w) * scale_);
  int y1 = pixelOf(offY_ + (r.y + r.h) * scale_);
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect SceneRenderer::portraitToPixels(const Rect& r) const {
  if (!layout_.landscape()) return toPixels(r);
  const float s = ScreenLayout::kLandscape.y / ScreenLayout::kPortrait.y;
  const float dx = (ScreenLayout::kLandscape.x - ScreenLayout::kPortrait.x * s) / 2;
  return toPixels({dx + r.x * s, r.y * s, r.w * s, r.h * s});
}

const SceneRenderer::Parts& SceneRenderer::partsOf(ObjectRef ref, const GameObject& o) {
  if (ref.index() >= parts_.size()) parts_.resize(ref.index() + 1);
  Parts& p = parts_[ref.index()];
  const size_t count = o.components().size();
  if (p.generation != ref.generation() || p.count != count) {
    p = {ref.generation(), count, o.get<Image>(), o.get<Text>(), o.get<Animator>()};
  }
  return p;
}

const GameObject* SceneRenderer::drawnIn(ObjectRef ref, const SDL_Rect& clip, const Parts*& parts) {
  const GameObject* o = ref.get();
  if (!o || !o->activeInHierarchy()) return nullptr;
  parts = &partsOf(ref, *o);
  SDL_Rect r = toPixels(*o);
  // Texts may overhang their rectangle a little; everything else stays inside it.
  if (parts->text) r = {r.x - r.w / 2, r.y - r.h / 2, r.w * 2, r.h * 2};
  return SDL_HasIntersection(&r, &clip) ? o : nullptr;
}

SceneRenderer::Caption SceneRenderer::captionOf(const GameObject& o, const Text& text) const {
  // A caption fades with the picture it is written on.
  float alpha = text.color.a;
  if (const GameObject* parent = o.parent().get())
    if (const Image* under = parent->get<Image>()) alpha *= under->tint.a;
  return {{channel(text.color.r), channel(text.color.g), channel(text.color.b), channel(alpha)},
          static_cast<int>(std::lround(text.size * o.scale * layout_.scaleOf(o) * scale_))};
}

void SceneRenderer::drawObject(const GameObject& o, const Parts& parts, float pulse) {
  SDL_Rect dst = toPixels(o);
  if (const Image* image = parts.image; image && !image->sprite.empty()) {
    if (SDL_Texture* t = sprites_.get(layout_.spriteOf(o, image->sprite), dst.w, dst.h)) {
      SDL_SetTextureColorMod(t, channel(image->tint.r), channel(image->tint.g),
                             channel(image->tint.b));
      SDL_SetTextureAlphaMod(t, channel(image->tint.a));
      sprites_.copy(t, dst);
    }
  }
  if (const Animator* a = parts.animator; a && a->GetBool(kShow)) {
    if (SDL_Texture* t = sprites_.get(kHighlightSprite, dst.w, dst.h)) {
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, channel(pulse));
      sprites_.copy(t, dst);
    }
  }
  if (const Text* text = parts.text; text && !text->text.empty()) {
    const auto [c, px] = captionOf(o, *text);
    if (SDL_Texture* t = texts_.get(text->text, px, c, dst.w)) {
      int tw = 0, th = 0;
      SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
      SDL_Rect at{dst.x + (dst.w - tw) / 2, dst.y + (dst.h - th) / 2, tw, th};
      SDL_RenderCopy(renderer_, t, nullptr, &at);
    }
  }
  if (decor) decor->afterObject(o, dst);
}

void SceneRenderer::drawArea(const World& world, const std::vector<ObjectRef>& order,
                             const SDL_Rect& clip, float pulse, bool afresh) {
  SDL_RenderSetClipRect(renderer_, &clip);
  if (afresh) {
    // Start the area afresh, as a full frame would, so translucent layers do not pile up.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kLetterbox.r, kLetterbox.g, kLetterbox.b, 255);
    SDL_RenderFillRect(renderer_, &clip);
  }
  for (ObjectRef ref : order) {
    const Parts* parts = nullptr;
    if (const GameObject* o = drawnIn(ref, clip, parts)) drawObject(*o, *parts, pulse);
  }
  if (decor) decor->overlay();
  const SceneTransition& fade = world.transition();
  if (fade.alpha() > 0) {
    Color c = fade.color();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b),
                           channel(fade.alpha()));
    SDL_RenderFillRect(renderer_, &clip);
  }
}

bool SceneRenderer::drawGlow(const World& world, const Objects& objects, const SDL_Rect& area,
                             int step) {
  auto glow = std::find_if(glows_.begin(), glows_.end(), [&](const Glow& g) {
    return g.rect.x == area.x && g.rect.y == area.y && g.rect.w == area.w && g.rect.h == area.h;
  });
  if (glow == glows_.end()) return false;
  if (glow->steps.empty()) glow->steps.assign(kSteps, nullptr);
  SDL_Texture*& picture = glow->steps[static_cast<size_t>(step)];
  if (!picture) {
    // The area drawn into an opaque picture of its own, its origin at the picture's corner.
    picture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, area.w,
                                area.h);
    SDL_Texture* const into = SDL_GetRenderTarget(renderer_);
    if (!picture || SDL_SetRenderTarget(renderer_, picture) != 0) {
      SDL_SetRenderTarget(renderer_, into);
      dropGlow(*glow);
      glows_.erase(glow);
      return false;
    }
    offX_ -= static_cast<float>(area.x);
    offY_ -= static_cast<float>(area.y);
    drawArea(world, objects(), {0, 0, area.w, area.h}, pulseAt(step), true);
    offX_ += static_cast<float>(area.x);
    offY_ += static_cast<float>(area.y);
    SDL_SetRenderTarget(renderer_, into);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  }
  if (!blit_.copy(picture, area)) {
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_RenderCopy(renderer_, picture, nullptr, &area);
  }
  return true;
}

void SceneRenderer::dropGlow(Glow& glow) {
  for (SDL_Texture* t : glow.steps)
    if (t) {
      blit_.forget(t);
      SDL_DestroyTexture(t);
    }
  glow.steps.clear();
}

void SceneRenderer::dropGlows() {
  for (Glow& g : glows_) dropGlow(g);
  glows_.clear();
}

void SceneRenderer::draw(World& world, double time, const std::vector<SDL_Rect>* only) {
  const SDL_Rect screen = toPixels({0, 0, layout_.size().x, layout_.size().y});
  const int step = pulseStep(time);
  const float pulse = pulseAt(step);
  // The drawing order is only looked up when objects are drawn: a frame of the pulse whose glows
  // are kept copies them and nothing else.
  std::vector<ObjectRef> order;
  bool ordered = false;
  const auto objects = [&]() -> const std::vector<ObjectRef>& {
    if (!ordered) order = world.drawOrder();
    ordered = true;
    return order;
  };
  if (!only) {
    // What the damage did not see changed (the pointer's marks, an advert): the lights' pictures
    // are made anew, for the same lights.
    for (Glow& g : glows_) dropGlow(g);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kLetterbox.r, kLetterbox.g, kLetterbox.b, 255);
    SDL_RenderClear(renderer_);
    drawArea(world, objects(), screen, pulse, false);
  } else {
    for (const SDL_Rect& area : *only) {
      SDL_Rect clip;
      if (!SDL_IntersectRect(&area, &screen, &clip)) continue;
      if (!SDL_RectEquals(&clip, &area) || !drawGlow(world, objects, area, step))
        drawArea(world, objects(), clip, pulse, true);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.sweep();
}

void SceneRenderer::fetchPictures(const World& world) {
  const SDL_Rect screen = toPixels({0, 0, layout_.size().x, layout_.size().y});
  for (ObjectRef ref : world.drawOrder()) {
    const GameObject* o = ref.get();
    if (!o || !o->activeInHierarchy()) continue;
    const Parts& parts = partsOf(ref, *o);
    const SDL_Rect dst = toPixels(*o);
    if (!SDL_HasIntersection(&dst, &screen)) continue;
    if (parts.image && !parts.image->sprite.empty())
      sprites_.get(layout_.spriteOf(*o, parts.image->sprite), dst.w, dst.h);
    if (parts.animator && parts.animator->GetBool(kShow))
      sprites_.get(kHighlightSprite, dst.w, dst.h);
  }
}

void SceneRenderer::releaseUnshown(const World& world) {
  sprites_.markUnused();
  for (ObjectRef ref : world.drawOrder()) {
    const GameObject* o = ref.get();
    if (!o || !o->activeInHierarchy()) continue;
    if (const Image* image = o->get<Image>(); image && !image->sprite.empty()) {
      const SDL_Rect dst = toPixels(*o);
      sprites_.keep(layout_.spriteOf(*o, image->sprite), dst.w, dst.h);
    }
  }
  sprites_.releaseUnused();
}

void SceneRenderer::note(size_t at, const GameObject& o, const Parts& parts) {
  if (at == seen_.size()) seen_.emplace_back();
  Seen& s = seen_[at];
  s.object = &o;
  s.image = parts.image;
  s.text = parts.text;
  s.animator = parts.animator;
  s.size = o.size;
  s.scale = o.scale;
  s.showFlag = nullptr;
  s.flagCount = 0;
  if (const Animator* a = parts.animator) {
    const auto flag = a->flags.find(kShow);
    if (flag != a->flags.end()) s.showFlag = &flag->second;
    s.flagCount = a->flags.size();
  }
  s.show = s.showFlag && *s.showFlag;
  if (parts.image) {
    s.tint = parts.image->tint;
    s.sprite = parts.image->sprite;
  }
  if (parts.text) {
    s.textColor = parts.text->color;
    s.caption = parts.text->text;
  }
}

bool SceneRenderer::sameAsSeen(const World& world) const {
  if (world.shownChanges() != seenShown_ || world.placeChanges() != seenPlaces_) return false;
  // The objects and their parts lie apart in memory, and mostly out of the cache after a frame's
  // wait: asked for all at once, their lines come in side by side instead of one after another.
  for (const Seen& s : seen_) {
    __builtin_prefetch(&s.object->size);
    if (s.image) __builtin_prefetch(&s.image->tint);
    if (s.text) __builtin_prefetch(&s.text->color);
    if (s.showFlag) __builtin_prefetch(s.showFlag);
  }
  for (const Seen& s : seen_) {
    if (!(s.object->size == s.size) || s.object->scale != s.scale) return false;
    if (s.image && (!(s.image->tint == s.tint) || s.image->sprite != s.sprite)) return false;
    if (s.text && (!(s.text->color == s.textColor) || s.text->text != s.caption)) return false;
    // A flag once set stays in its map (flags are set, never taken out): a flag added shows as a
    // new count, and the one found keeps its place.
    if (s.animator &&
        (s.animator->flags.size() != s.flagCount || (s.showFlag && *s.showFlag) != s.show))
      return false;
  }
  return true;
}

std::vector<SDL_Rect> SceneRenderer::damage(const World& world, bool* changed) {
  const bool fadeNow = world.transition().running() || world.transition().alpha() > 0;
  const bool fading = fadeNow || fadeOnScreen_;
  fadeOnScreen_ = fadeNow;
  // Nothing that a look is made of changed: only the lights pulse, in the areas and with the glows
  // of the walk before.
  if (!full_ && !fading && sameAsSeen(world)) {
    if (changed) *changed = false;
    return pulseDamage_;
  }
  const SDL_Rect screen = toPixels({0, 0, layout_.size().x, layout_.size().y});
  std::vector<Drawn> now = std::move(scratch_);
  now.clear();
  std::vector<SDL_Rect> out;
  size_t pulses = 0;
  std::vector<Glow> glows;
  size_t shown = 0;
  for (ObjectRef ref : world.drawOrder()) {
    const GameObject* o = ref.get();
    if (!o || !o->activeInHierarchy()) continue;
    const Parts& parts = partsOf(ref, *o);
    note(shown++, *o, parts);
    // The look as it is drawn: whole pixels and colour steps of 1/255, so that a piece gliding the
    // last fraction of a pixel to its point, or a tint easing in by less than a step, draws
    // nothing.
    uint64_t look = 0;
    SDL_Rect px = toPixels(layout_.drawn(*o));
    mix(look, px);
    if (const Image* image = parts.image) {
      mix(look, layout_.spriteOf(*o, image->sprite));
      mix(look, colour(image->tint.r, image->tint.g, image->tint.b, image->tint.a));
    }
    if (const Text* text = parts.text) {
      mix(look, text->text);
      mix(look, colour(text->color.r, text->color.g, text->color.b, text->color.a));
    }
    px = {px.x - 2, px.y - 2, px.w + 4, px.h + 4};
    if (parts.text) px = {px.x - px.w / 2, px.y - px.h / 2, px.w * 2, px.h * 2};
    if (const Animator* a = parts.animator; a && a->GetBool(kShow)) {
      mix(look, uint64_t{1});
      out.push_back(px);  // pulsing: drawn again every frame
      ++pulses;
      glows.push_back({px, {}});
    }
    now.push_back({uint64_t{ref.index()} << 32 | ref.generation(), look, px});
  }
  std::sort(now.begin(), now.end(), [](const Drawn& a, const Drawn& b) { return a.key < b.key; });
  // Objects that went, came or changed look, by walking both sorted lists.
  size_t i = 0, j = 0;
  while (i < drawn_.size() || j < now.size()) {
    if (j == now.size() || (i < drawn_.size() && drawn_[i].key < now[j].key)) {
      out.push_back(drawn_[i++].rect);
    } else if (i == drawn_.size() || now[j].key < drawn_[i].key) {
      out.push_back(now[j++].rect);
    } else {
      if (drawn_[i].look != now[j].look) {
        out.push_back(drawn_[i].rect);
        out.push_back(now[j].rect);
      }
      ++i;
      ++j;
    }
  }
  scratch_ = std::move(drawn_);
  drawn_ = std::move(now);
  seen_.resize(shown);
  seenShown_ = world.shownChanges();
  seenPlaces_ = world.placeChanges();
  pulsing_ = pulses > 0;
  // The lights' own areas, merged as the damage below is, for the frames in which only they change.
  pulseDamage_.assign(out.begin(), out.begin() + static_cast<long>(pulses));
  merge(pulseDamage_);
  if (changed) *changed = full_ || out.size() > pulses;
  if (full_ || fading) {
    full_ = false;
    // The lights' pictures are made anew, at the first frames of the pulse that draw only them.
    dropGlows();
    glows_ = std::move(glows);
    return {screen};
  }
  // A glow's pictures are kept while its area shows the same but for the light: a change that
  // touches the area, or a light gone, draws them anew.
  for (Glow& g : glows) {
    auto kept = std::find_if(glows_.begin(), glows_.end(),
                             [&](const Glow& k) { return SDL_RectEquals(&k.rect, &g.rect); });
    if (kept == glows_.end()) continue;
    const bool touched =
        std::any_of(out.begin() + static_cast<long>(pulses), out.end(),
                    [&](const SDL_Rect& r) { return SDL_HasIntersection(&r, &g.rect); });
    if (!touched) std::swap(g, *kept);
  }
  dropGlows();
  glows_ = std::move(glows);
  merge(out);
  return out;
}

uint64_t SceneRenderer::wholeFrameSum(const World& world, double time) {
  // What draw() without areas lays down, taken in its order: any change of a picture's pixels, a
  // place, a tint, a text, a light's step or the fade changes the sum.
  const SDL_Rect screen = toPixels({0, 0, layout_.size().x, layout_.size().y});
  uint64_t sum = 0;
  const auto pixels = [&](uint64_t key) {
    mix(sum, key);
    return key != 0;
  };
  mix(sum, SDL_Rect{pixelW_, pixelH_, screen.x, screen.y});
  mix(sum, uint64_t{kLetterbox.r} << 16 | uint64_t{kLetterbox.g} << 8 | kLetterbox.b);
  const float pulse = pulseAt(pulseStep(time));
  for (ObjectRef ref : world.drawOrder()) {
    const Parts* found = nullptr;
    const GameObject* o = drawnIn(ref, screen, found);
    if (!o) continue;
    const Parts& parts = *found;
    const SDL_Rect dst = toPixels(*o);
    mix(sum, dst);
    if (const Image* image = parts.image; image && !image->sprite.empty()) {
      if (!pixels(sprites_.diskKey(layout_.spriteOf(*o, image->sprite), dst.w, dst.h))) return 0;
      mix(sum, colour(image->tint.r, image->tint.g, image->tint.b, image->tint.a));
    }
    if (const Animator* a = parts.animator; a && a->GetBool(kShow)) {
      if (!pixels(sprites_.diskKey(kHighlightSprite, dst.w, dst.h))) return 0;
      mix(sum, channel(pulse));
    }
    if (const Text* text = parts.text; text && !text->text.empty()) {
      const auto [c, px] = captionOf(*o, *text);
      if (!pixels(texts_.diskKey(text->text, px, c, dst.w))) return 0;
    }
  }
  const SceneTransition& fade = world.transition();
  if (fade.alpha() > 0)
    mix(sum, colour(fade.color().r, fade.color().g, fade.color().b, fade.alpha()));
  return sum;
}

}  // namespace tg
