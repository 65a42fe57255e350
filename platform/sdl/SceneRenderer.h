#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/ScreenLayout.h"
#include "platform/Types.h"
#include "platform/sdl/WindowBlit.h"

namespace tg {

class World;
class GameObject;
class Image;
class Text;
class Animator;
class SpriteCache;
class TextCache;

// What the window draws over the scene without being part of it: a tint laid on an object right
// after the object is drawn (under its children), and marks above every object, under the fade.
class SceneDecor {
 public:
  virtual ~SceneDecor() = default;
  // `dst` is where the object was drawn, in pixels.
  virtual void afterObject(const GameObject& object, const SDL_Rect& dst) = 0;
  virtual void overlay() = 0;
};

// Draws the world into the window: the reference screen letter-boxed into the renderer's pixels
// (1080 x 1920 as the scenes are built, or 1920 x 1080 with each object at its landscape place
// when the window is wider than tall), objects in drawing order, pulsing highlights, and the fade
// on top.
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts);
  ~SceneRenderer() { dropGlows(); }
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // The renderer's output size changed (or is known for the first time); it also chooses the
  // screen's shape.
  void resize(int pixelW, int pixelH);
  // The shape the screen is laid out in, and the reference units of toReference and toPixels.
  const ScreenLayout& layout() const { return layout_; }
  // A window pixel in reference units of the screen's shape.
  Vec2 toReference(float px, float py) const;
  // A reference rectangle of the screen's shape in pixels, rounded outward-stable.
  SDL_Rect toPixels(const Rect& r) const;
  // Where an object is drawn, in pixels.
  SDL_Rect toPixels(const GameObject& o) const { return toPixels(layout_.drawn(o)); }
  // A rectangle of the portrait screen in pixels; on a landscape screen the portrait one is
  // letter-boxed into its middle (for what is drawn over the scene without objects).
  SDL_Rect portraitToPixels(const Rect& r) const;
  // Draws the whole screen, or only the given pixel rectangles of it (the rest of the target
  // keeps what the frame before drew there).
  void draw(World& world, double time, const std::vector<SDL_Rect>* only = nullptr);
  // The pixel rectangles whose look changed since the last call: objects that appeared, went,
  // moved or changed picture, text or tint, and the highlights that pulse. Empty when nothing
  // changed; one rectangle over the whole screen after a resize or during a fade.
  // `changed` tells whether anything but the pulse changed.
  std::vector<SDL_Rect> damage(const World& world, bool* changed = nullptr);
  // Loads the pictures of every object shown on the screen, before a frame drawn whole or after
  // a change of what is shown: those not on disk are rasterised before the frame's texts are
  // drawn, so the rasteriser and the font engine each open once in such a frame, one after the
  // other.
  void fetchPictures(const World& world);
  // A sum of everything a whole frame drawn now at `time` is made of, but the decor: the disk keys
  // of its pictures' and texts' pixels, where each is drawn and how tinted, the lights' step and
  // the fade. Equal sums draw equal frames on the same renderer; 0 when a picture or a text has
  // no key (its file cannot be read, or nothing is kept on disk).
  uint64_t wholeFrameSum(const World& world, double time);
  // Frees the sprites' textures that the scene now shown does not draw, before it is drawn:
  // those of a scene gone go before the new one's are loaded.
  void releaseUnshown(const World& world);
  // True when the last damage() found a highlight pulsing.
  bool pulsing() const { return pulsing_; }
  float scale() const { return scale_; }
  // Drawn with every picture, in each area drawn; none draws nothing more.
  SceneDecor* decor = nullptr;
  // Pixels per unit of the portrait screen as portraitToPixels draws it.
  float portraitScale() const {
    return layout_.landscape() ? scale_ * ScreenLayout::kLandscape.y / ScreenLayout::kPortrait.y
                               : scale_;
  }
  void invalidate() {
    drawn_.clear();
    full_ = true;
  }

 private:
  SDL_Renderer* renderer_;
  SpriteCache& sprites_;
  TextCache& texts_;
  int pixelW_ = 0;
  int pixelH_ = 0;
  ScreenLayout layout_;
  float scale_ = 1;
  float offX_ = 0;
  float offY_ = 0;
  struct Drawn {
    uint64_t key;
    uint64_t look;
    SDL_Rect rect;
  };
  std::vector<Drawn> drawn_;
  std::vector<Drawn> scratch_;  // the next frame's list, kept for its room
  // What each drawn object's look was made from at the last full walk, in drawing order. While
  // the world counts no change of what is shown or where, the objects and their components stay
  // the ones listed (a destruction or a component added is such a change), so comparing these
  // fields tells whether any look can have changed, without the walk. A LandscapePlace is set
  // when its object is built and never changes after.
  struct Seen {
    const GameObject* object;
    const Image* image;
    const Text* text;
    const Animator* animator;
    Vec2 size;
    float scale;
    Color tint;
    Color textColor;
    bool show;
    const bool* showFlag;  // the animator's "Show" flag where it has one
    size_t flagCount;      // how many flags the animator had
    std::string sprite;
    std::string caption;
  };
  std::vector<Seen> seen_;
  uint64_t seenShown_ = 0, seenPlaces_ = 0;  // the world's counts at the last full walk
  std::vector<SDL_Rect> pulseDamage_;        // the pulsing lights' areas, merged
  // The components the renderer reads, found once per object: an object's components are only
  // ever added, and its slot's generation changes when the slot holds another object.
  struct Parts {
    uint32_t generation = 0;
    size_t count = 0;
    const Image* image = nullptr;
    const Text* text = nullptr;
    const Animator* animator = nullptr;
  };
  std::vector<Parts> parts_;
  const Parts& partsOf(ObjectRef ref, const GameObject& o);
  // Keeps what the object's look was made from, as the shown object number `at`.
  void note(size_t at, const GameObject& o, const Parts& parts);
  // True when nothing any look is made of changed since the last full walk.
  bool sameAsSeen(const World& world) const;
  bool full_ = true;
  // The last frame drawn showed some of a fade's colour: the frame after the fade ends draws the
  // screen once more without it.
  bool fadeOnScreen_ = false;
  bool pulsing_ = false;
  // The area of a pulsing highlight kept at each step of the pulse, each picture drawn with every
  // layer at the first frame that shows that step: a frame of the pulse then copies one opaque
  // picture, as cheap as a fill. Kept while nothing else in the area changes.
  struct Glow {
    SDL_Rect rect;
    std::vector<SDL_Texture*> steps;  // by step; none until first shown
  };
  std::vector<Glow> glows_;
  WindowBlit blit_;  // lays a glow's picture into the window where that beats a textured draw
  // Draws the objects (and the marks and the fade) that fall in `clip`; `afresh` fills it first.
  void drawArea(const World& world, const std::vector<ObjectRef>& order, const SDL_Rect& clip,
                float pulse, bool afresh);
  // Draws `area` from its glow's picture at the pulse's step, made first when missing; false when
  // it has no glow.
  // `objects` gives the drawing order, looked up when first asked for.
  using Objects = std::function<const std::vector<ObjectRef>&()>;
  bool drawGlow(const World& world, const Objects& objects, const SDL_Rect& area, int step);
  void dropGlow(Glow& glow);
  void dropGlows();
  void drawObject(const GameObject& o, const Parts& parts, float pulse);
  // The object `ref` names, with its parts, where a draw into `clip` draws it: shown, and its
  // rectangle (a text's with room to overhang it) meeting the clip; nullptr otherwise.
  const GameObject* drawnIn(ObjectRef ref, const SDL_Rect& clip, const Parts*& parts);
  // How an object's text is drawn: its colour and its size in pixels.
  struct Caption {
    SDL_Color colour;
    int px;
  };
  Caption captionOf(const GameObject& o, const Text& text) const;
};

}  // namespace tg
