/*
 * Builds the objects that scenes are laid out from, and supplies the steps that move sliders'
 * knobs and sliding panels. button() and panel() start from image(); slidingPanel() hangs two
 * panels under a full-screen root and hands their references to a PanelSlide. From then on
 * Update() turns frame time into progress, and apply() turns progress into the card's height and
 * the shade's alpha.
 */
#include "scenes/SceneKit.h"

#include <algorithm>

#include "scenes/Layout.h"

namespace tg::kit {

GameObject& canvas(World& world, const std::string& name) {
  GameObject& c = world.create(name);
  c.size = {layout::kScreenW, layout::kScreenH};
  c.setLocalPosition({layout::kScreenW / 2, layout::kScreenH / 2});
  return c;
}

GameObject& image(World& world, ObjectRef parent, const std::string& name, Vec2 pos, Vec2 size,
                  const std::string& sprite, Color tint) {
  GameObject& o = world.create(name, parent);
  o.setPosition(pos);
  o.size = size;
  o.add<Image>(sprite, tint);
  return o;
}

GameObject& text(World& world, ObjectRef parent, const std::string& name, Vec2 pos, Vec2 size,
                 const std::string& content, float fontSize) {
  GameObject& o = world.create(name, parent);
  o.setPosition(pos);
  o.size = size;
  o.add<Text>(content, fontSize);
  return o;
}

GameObject& button(World& world, ObjectRef parent, const std::string& name, Vec2 pos, Vec2 size,
                   const std::string& sprite, const std::string& caption,
                   std::function<void()> onClick, Color captionColor) {
  GameObject& o = image(world, parent, name, pos, size, sprite);
  auto& b = o.add<Button>();
  if (onClick) b.addListener(std::move(onClick));
  // The caption takes the button's own pos, not an offset: setPosition() uses the same coordinates
  // for parent and child.
  if (!caption.empty())
    text(world, o.ref(), name + "Caption", pos, size, caption, 52).get<Text>()->color =
        captionColor;
  return o;
}

GameObject& panel(World& world, ObjectRef parent, const std::string& name, Vec2 pos, Vec2 size,
                  const std::string& sprite, bool shown) {
  GameObject& o = image(world, parent, name, pos, size, sprite);
  o.get<Image>()->blocksInput = true;
  o.SetActive(shown);
  return o;
}

namespace {
constexpr float kSliderH = 120;
constexpr float kKnob = 96;
constexpr float kTrackH = 40;
constexpr float kSlideFrom = 1500;  // below the screen, whatever the card's size

// Cubic, fast at first and gentle at the end: 0 gives 0, 0.5 gives 0.875 and 1 gives 1.
double easeOut(double t) {
  return 1 - (1 - t) * (1 - t) * (1 - t);
}
}  // namespace

GameObject& slider(World& world, ObjectRef parent, const std::string& name, Vec2 pos, float width,
                   float value) {
  GameObject& o = world.create(name, parent);
  o.setPosition(pos);
  o.size = {width, kSliderH};
  o.add<Slider>().value = value;
  // The knob's centre travels width - kSliderH, and the track reaches half its own height past
  // each end of that: at width 600, a track of 520 for 480 of travel.
  image(world, o.ref(), name + "Track", pos, {width - kSliderH + kTrackH, kTrackH}, "slider_track");
  GameObject& knob = image(world, o.ref(), name + "Knob", pos, {kKnob, kKnob}, "slider_knob");
  o.add<SliderView>().Knob = knob.ref();
  return o;
}

void SliderView::place() {
  const Slider* s = gameObject().get<Slider>();
  GameObject* knob = Knob.get();
  if (!s || !knob) return;
  const Rect r = gameObject().rect();
  const float inset = r.h / 2;
  // An empty range would divide by zero, so it rests the knob at the left end. With 0.25 in a
  // range of 0 to 1, on a rectangle 600 by 120, the knob stands 60 + 0.25 * 480 = 180 from the
  // left edge.
  const float span = s->max > s->min ? (s->value - s->min) / (s->max - s->min) : 0;
  knob->setPosition({r.x + inset + span * (r.w - 2 * inset), r.y + r.h / 2});
}

void PanelSlide::Start() {
  // A flagged panel laid out open shows open at once; a shown-driven one slides in when first
  // shown.
  const Animator* a = gameObject().get<Animator>();
  progress_ = a && a->GetBool("Play") ? 1 : 0;
  lastFrame_ = world().frameCount();
  apply();
}

void PanelSlide::Update() {
  const Animator* a = gameObject().get<Animator>();
  bool open = true;
  // Without an Animator, a gap in the frame count tells that the panel was hidden: a step in frame
  // 15 after one in frame 10 starts again from 0.
  if (a) {
    open = a->GetBool("Play");
  } else if (world().frameCount() != lastFrame_ + 1) {
    progress_ = 0;  // hidden since the last step: it opens afresh
  }
  lastFrame_ = world().frameCount();
  const double step = world().deltaTime() / kSeconds;
  // Clamped, so that a long frame cannot overshoot; a flag turned midway reverses the card from
  // where it is.
  progress_ = open ? std::min(1.0, progress_ + step) : std::max(0.0, progress_ - step);
  apply();
}

void PanelSlide::apply() {
  // Anything above 0 counts as shown, so a closing card stays visible until it is all the way
  // down.
  const bool shown = progress_ > 0;
  const double e = easeOut(progress_);
  if (GameObject* shade = Shade.get()) {
    shade->SetActive(shown);
    if (Image* img = shade->get<Image>()) img->tint.a = static_cast<float>(e);
  }
  if (GameObject* card = Card.get()) {
    card->SetActive(shown);
    // At half progress e is 0.875, and the card is still 187.5 units below its place.
    card->setPosition({OpenAt.x, OpenAt.y + static_cast<float>((1 - e) * kSlideFrom)});
  }
}

GameObject& slidingPanel(World& world, ObjectRef parent, const std::string& name, Vec2 cardPos,
                         Vec2 cardSize, const std::string& cardSprite, bool flagged) {
  GameObject& root = world.create(name, parent);
  root.size = {layout::kScreenW, layout::kScreenH};
  root.setPosition({layout::kScreenW / 2, layout::kScreenH / 2});
  // PanelSlide chooses how it is driven by whether the root has an Animator, so an unflagged panel
  // must get none.
  if (flagged) root.add<Animator>().SetBool("Play", false);
  // A panel opened by showing it takes taps at once, while it slides; a flagged one waits for
  // the first step after its flag turned, as an animation would.
  GameObject& shade =
      panel(world, root.ref(), name + "Shade", {layout::kScreenW / 2, layout::kScreenH / 2},
            {layout::kScreenW, layout::kScreenH}, "dim", !flagged);
  GameObject& card =
      panel(world, root.ref(), name + "Card", cardPos, cardSize, cardSprite, !flagged);
  auto& slide = root.add<PanelSlide>();
  slide.Shade = shade.ref();
  slide.Card = card.ref();
  slide.OpenAt = cardPos;
  return card;
}

}  // namespace tg::kit
