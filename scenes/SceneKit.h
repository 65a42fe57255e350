#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Widgets.h"
#include "platform/World.h"

namespace tg::kit {

// Dark text for light surfaces (the gold buttons, the parchment card); white is the default.
inline constexpr Color kInk{0.227f, 0.141f, 0.063f, 1};
inline constexpr Color kLight{1, 1, 1, 1};

// Small helpers that the scene builders lay their objects out with. Positions are centres in
// reference units, relative to the parent.

// A full-screen root that everything of a scene hangs from.
GameObject& canvas(World& world, const std::string& name = "Canvas");
// An object with a picture.
GameObject& image(World& world, ObjectRef parent, const std::string& name, Vec2 pos, Vec2 size,
                  const std::string& sprite, Color tint = {});
// A text field.
GameObject& text(World& world, ObjectRef parent, const std::string& name, Vec2 pos, Vec2 size,
                 const std::string& content, float fontSize = 48);
// A button with a picture and a caption; `onClick` runs on every press.
GameObject& button(World& world, ObjectRef parent, const std::string& name, Vec2 pos, Vec2 size,
                   const std::string& sprite, const std::string& caption,
                   std::function<void()> onClick, Color captionColor = kInk);
// A panel that covers its rectangle and catches taps meant for what lies beneath.
GameObject& panel(World& world, ObjectRef parent, const std::string& name, Vec2 pos, Vec2 size,
                  const std::string& sprite, bool shown);

// A slider with its track and knob; the tap area is the whole rectangle, at least a finger tall.
GameObject& slider(World& world, ObjectRef parent, const std::string& name, Vec2 pos, float width,
                   float value);

// Keeps a slider's knob where its value is. The value runs along the slider's rectangle inset
// by half its height at each end, the same span the window maps a drag on.
class SliderView : public ComponentOf<SliderView> {
 public:
  ObjectRef Knob;
  void Start() override { place(); }
  void Update() override { place(); }

 private:
  void place();
};

// Opens and closes a panel with a short slide from below and a dimming of the screen behind it.
// Driven by the flag "Play" of the Animator on the same object when there is one; otherwise the
// panel opens each time it is shown and closes at once when hidden. The panel object itself
// stays shown, so that this step runs; its content is shown only while it is open or moving.
class PanelSlide : public ComponentOf<PanelSlide> {
 public:
  ObjectRef Shade;  // the dimmed screen behind the card
  ObjectRef Card;   // everything the player reads and taps
  Vec2 OpenAt;      // the card's place when open
  static constexpr double kSeconds = 0.3;

  void Start() override;
  void Update() override;
  // 0 closed, 1 open.
  double progress() const { return progress_; }

 private:
  void apply();
  double progress_ = 0;
  uint64_t lastFrame_ = 0;
};

// A panel that PanelSlide moves: the root (with the Animator when `flagged`), a dimmed screen and
// a card with the given sprite; the card is returned, its children are the panel's content.
GameObject& slidingPanel(World& world, ObjectRef parent, const std::string& name, Vec2 cardPos,
                         Vec2 cardSize, const std::string& cardSprite, bool flagged);

}  // namespace tg::kit
