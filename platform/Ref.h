#pragma once

#include <cstdint>
#include <limits>

namespace tg {

class GameObject;

// A weak reference to a scene object: an index and a generation in the world's object table, plus
// the serial number of the world. It reads as none once its object is destroyed (or its world is
// gone), so references held in static fields can never dangle.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(uint32_t world, uint32_t index, uint32_t generation)
      : world_(world), index_(index), generation_(generation) {}

  // The object, or nullptr when it is gone.
  GameObject* get() const;
  GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

  // Two references are equal when they name the same live object; every dead reference equals none.
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
    GameObject* pa = a.get();
    GameObject* pb = b.get();
    return pa == pb;
  }

  uint32_t index() const { return index_; }
  uint32_t generation() const { return generation_; }

 private:
  uint32_t world_ = 0;
  uint32_t index_ = std::numeric_limits<uint32_t>::max();
  uint32_t generation_ = 0;
};

// A weak reference to the component of type T on a scene object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(ObjectRef object) : object_(object) {}  // NOLINT: implicit on purpose, like a pointer upcast

  T* get() const;
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectRef object() const { return object_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  ObjectRef object_;
};

}  // namespace tg
