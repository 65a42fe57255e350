#pragma once

#include <functional>
#include <vector>

#include "platform/Object.h"

namespace tg {

class World;

// The Tab order of a screen: the buttons that a tap could reach now (shown, interactable, and
// not covered where their centre is), in reading order: rows from the top, each row from the
// left. Holds the one that has the focus.
class ButtonFocus {
 public:
  // Buttons that Tab passes over (the board's points and pieces, which the arrows reach).
  std::function<bool(const GameObject&)> skip;

  // The buttons in Tab order.
  std::vector<ObjectRef> order(const World& world) const;
  // The focus goes to the next button (the one before, `backwards`), round from the last to the
  // first; from none, or from a button no longer in the order, to the first (the last).
  void step(const World& world, bool backwards);
  // The focused button while a tap could still reach it, else none.
  ObjectRef focused(const World& world) const;
  void clear() { focus_ = {}; }

 private:
  ObjectRef focus_;
};

// Whether a tap on the centre of the object would reach it.
bool reachable(const World& world, ObjectRef object);

}  // namespace tg
