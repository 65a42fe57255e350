#pragma once

#include <cassert>
#include <cstdint>

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/World.h"

namespace tg {

// The component T that a reference resolves to, kept for a per-frame step that asks every frame.
// What a reference resolves to changes only when an object is created, destroyed, shown, hidden or
// given a component, each of which its world counts as a shown change, or when the reference is
// made to name another target: while neither happened, the component kept is still the answer.
template <class T>
class KeptRef {
 public:
  KeptRef() = default;
  // A copy (the component of a copied template) finds its own.
  KeptRef(const KeptRef&) {}
  KeptRef& operator=(const KeptRef&) {
    seen_ = 0;
    return *this;
  }

  // The T on `target`, or nullptr, as references resolve in `world`, which must be current.
  T* get(const ObjectRef& target, const World& world) {
    return fresh(target, world) ? found_ : find(target, world);
  }
  // Whether the component kept is still what `target` resolves to; then kept() gives it.
  bool fresh(const ObjectRef& target, const World& world) const {
    return seen_ == world.shownChanges() && ObjectRef::sameBytes(target, target_);
  }
  T* kept() const { return found_; }

 private:
  // Out of line, so that the frames that find nothing new run no more than the test.
  // Taken by reference, so that the frames that find the kept one pass nothing on.
  [[gnu::noinline]] T* find(const ObjectRef& target, const World& world) {
    assert(World::current() == &world);
    found_ = Ref<T>(target).get();
    target_ = target;
    seen_ = world.shownChanges();
    return found_;
  }

  ObjectRef target_;
  uint64_t seen_ = 0;  // a world's count starts at 1
  T* found_ = nullptr;
};

}  // namespace tg
