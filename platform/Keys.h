#pragma once

#include <optional>
#include <string>

#include "platform/Types.h"

namespace tg {

class World;

// The keys that play the game, besides Escape (which presses the way back, as ever).
enum class Key {
  Left,
  Right,
  Up,
  Down,
  Enter,
  Space,
  Tab,
  ShiftTab,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5
};

// The key that a name stands for: Left, Right, Up, Down, Enter, Space, Tab, Shift+Tab or 1 to 5,
// in any case; none for any other name.
std::optional<Key> keyFromName(const std::string& name);

// The ring that shows where the keyboard's focus is: round around a board point, square around a
// button. It is drawn over the scene and is no part of it.
struct FocusRing {
  Rect rect;
  bool round = false;
};

// What answers the keys: the window and the driver hand each key to it the same way.
class KeyInput {
 public:
  virtual ~KeyInput() = default;
  // Acts on a key between frames, as a tap would; gives the name of the object that took the tap
  // or the press, or an empty name when nothing did.
  virtual std::string press(World& world, Key key) = 0;
  // Where the focus ring is to be drawn now; none while no ring shows.
  virtual std::optional<FocusRing> ring(const World& world) const = 0;
};

}  // namespace tg
