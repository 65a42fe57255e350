#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Types.h"

namespace tg {

// Where an object, and everything under it that has no place of its own, is drawn on a screen
// wider than tall: the portrait point `From` lands on `To` of the landscape screen and sizes are
// multiplied by `Scale`, so whatever moves in portrait units (a gliding piece, a sliding card)
// moves there too. `Size` and `Sprite`, when set, replace the object's own drawn size and picture
// on that screen (a background or a card drawn for the wide screen); its children keep theirs.
class LandscapePlace : public ComponentOf<LandscapePlace> {
 public:
  LandscapePlace() = default;
  LandscapePlace(Vec2 from, Vec2 to, float scale = 1) : From(from), To(to), Scale(scale) {}
  Vec2 From;
  Vec2 To;
  float Scale = 1;
  Vec2 Size{};
  std::string Sprite;
  // A portrait point on the landscape screen.
  Vec2 at(Vec2 portrait) const { return To + (portrait - From) * Scale; }
};

}  // namespace tg
