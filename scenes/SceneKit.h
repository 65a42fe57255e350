#pragma once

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

}  // namespace tg::kit
