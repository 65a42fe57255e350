#include "platform/Overlap.h"

#include <algorithm>
#include <cmath>

#include "platform/World.h"

namespace tg {

float OverlapDetector::sweptDistance(Vec2 aFrom, Vec2 aTo, Vec2 bFrom, Vec2 bTo) {
  // In b's frame a moves from d0 to d1; the closest approach of that segment to the origin.
  Vec2 d0 = aFrom - bFrom;
  Vec2 d1 = aTo - bTo;
  Vec2 m = d1 - d0;
  float mm = dot(m, m);
  float t = mm > 0 ? std::clamp(-dot(d0, m) / mm, 0.0f, 1.0f) : 0.0f;
  Vec2 c = d0 + m * t;
  return std::sqrt(dot(c, c));
}

void OverlapDetector::forget() {
  touching_.clear();
}

void OverlapDetector::run(World& world) {
  struct Entry {
    TriggerArea* area;
    ObjectRef object;
    Vec2 from;
    Vec2 to;
  };
  std::vector<Entry> triggers;
  std::vector<Entry> areas;
  for (ObjectRef r : world.allObjects()) {
    GameObject* o = r.get();
    if (!o->activeInHierarchy()) continue;
    for (auto& c : o->components()) {
      auto* a = dynamic_cast<TriggerArea*>(c.get());
      if (!a || !a->enabled) continue;
      Vec2 now = o->position();
      Entry e{a, r, a->tracked ? a->last : now, now};
      (a->isTrigger ? triggers : areas).push_back(e);
    }
  }
  std::erase_if(touching_, [](const Pair& p) { return !p.trigger || !p.other; });

  std::vector<ObjectRef> order;  // drawing order, built only when a frame has several beginnings
  for (const Entry& t : triggers) {
    std::vector<ObjectRef> begun;
    for (const Entry& a : areas) {
      if (a.object == t.object) continue;
      float reach = t.area->radius + a.area->radius;
      auto same = [&](const Pair& p) { return p.trigger == t.object && p.other == a.object; };
      bool was = std::any_of(touching_.begin(), touching_.end(), same);
      bool swept = sweptDistance(t.from, t.to, a.from, a.to) < reach;
      Vec2 gap = t.to - a.to;
      bool still = std::sqrt(dot(gap, gap)) < reach;
      if (swept && !was) begun.push_back(a.object);
      if (still && !was) touching_.push_back({t.object, a.object});
      if (!still && was) std::erase_if(touching_, same);
    }
    if (begun.size() > 1) {
      if (order.empty()) order = world.drawOrder();
      auto rank = [&](const ObjectRef& r) {
        return std::find(order.begin(), order.end(), r) - order.begin();
      };
      std::stable_sort(begun.begin(), begun.end(),
                       [&](const ObjectRef& a, const ObjectRef& b) { return rank(a) > rank(b); });
    }
    for (ObjectRef other : begun) {
      GameObject* self = t.object.get();
      GameObject* o = other.get();
      if (!self || !o) continue;
      for (size_t i = 0; i < self->components().size(); ++i)
        self->components()[i]->OnTriggerEnter(*o);
    }
  }
  for (auto* list : {&triggers, &areas})
    for (const Entry& e : *list) {
      e.area->last = e.to;
      e.area->tracked = true;
    }
}

}  // namespace tg
