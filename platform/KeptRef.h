#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <type_traits>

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
    return seen_ == world.shownChanges() && sameBytes(target, target_);
  }
  // A target is the same when all of its reference is: compared in two loads a side, read from
  // where the reference lies, even when it is a copy just made.
  static bool sameBytes(const ObjectRef& a, const ObjectRef& b) {
    static_assert(sizeof(ObjectRef) == 12);
    uint64_t a8, b8;
    uint32_t a4, b4;
    std::memcpy(&a8, &a, 8);
    std::memcpy(&b8, &b, 8);
    std::memcpy(&a4, reinterpret_cast<const char*>(&a) + 8, 4);
    std::memcpy(&b4, reinterpret_cast<const char*>(&b) + 8, 4);
    return a8 == b8 && a4 == b4;
  }
  T* kept() const { return found_; }

 private:
  // Out of line, so that the frames that find nothing new run no more than the test.
  static_assert(std::has_unique_object_representations_v<ObjectRef>,
                "a reference is its bytes, so equal bytes name the same target");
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
