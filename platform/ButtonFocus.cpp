#include "platform/ButtonFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/Widgets.h"
#include "platform/World.h"

namespace tg {

namespace {
// Centres closer than this in height stand in one row (a row of buttons is laid out on one
// line; a button is at least twice as tall).
constexpr float kRowTolerance = 40;
}  // namespace

bool reachable(const World& world, ObjectRef object) {
  const GameObject* o = object.get();
  return o && o->get<Button>() && world.hitTest(o->position()) == object;
}

std::vector<ObjectRef> ButtonFocus::order(const World& world) const {
  std::vector<ObjectRef> out;
  for (ObjectRef r : world.allObjects()) {
    const GameObject* o = r.get();
    if (!o->get<Button>() || (skip && skip(*o)) || !reachable(world, r)) continue;
    out.push_back(r);
  }
  // Top to bottom first; then each run of centres within the tolerance of the run's first, left
  // to right. Creation order breaks ties, so the order never depends on the sort.
  std::stable_sort(out.begin(), out.end(),
                   [](ObjectRef a, ObjectRef b) { return a->position().y < b->position().y; });
  for (size_t begin = 0; begin < out.size();) {
    size_t end = begin + 1;
    const float top = out[begin]->position().y;
    while (end < out.size() && out[end]->position().y - top < kRowTolerance) ++end;
    std::stable_sort(out.begin() + static_cast<long>(begin), out.begin() + static_cast<long>(end),
                     [](ObjectRef a, ObjectRef b) { return a->position().x < b->position().x; });
    begin = end;
  }
  return out;
}

void ButtonFocus::step(const World& world, bool backwards) {
  const std::vector<ObjectRef> buttons = order(world);
  if (buttons.empty()) {
    focus_ = {};
    return;
  }
  auto at = std::find(buttons.begin(), buttons.end(), focus_);
  if (at == buttons.end()) {
    focus_ = backwards ? buttons.back() : buttons.front();
    return;
  }
  const size_t i = static_cast<size_t>(at - buttons.begin());
  const size_t n = buttons.size();
  focus_ = buttons[backwards ? (i + n - 1) % n : (i + 1) % n];
}

ObjectRef ButtonFocus::focused(const World& world) const {
  if (!focus_ || (skip && skip(*focus_.get())) || !reachable(world, focus_)) return {};
  return focus_;
}

}  // namespace tg
