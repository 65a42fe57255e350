#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace tg {

class GameObject;

// The object table of the current world as references read it: for each index the live object
// (none once its destruction has begun) and the slot's generation. The world keeps it in step, so
// resolving a reference is a few loads with no call.
struct RefTable {
  struct Entry {
    GameObject* live = nullptr;
    uint32_t generation = 1;
  };
  uint32_t world = 0;  // no world has serial 0, the world of a reference to nothing
  const Entry* entries = nullptr;
  uint32_t size = 0;
  // Never null: while no world is current, the table of none, through which every reference
  // reads as none, so that resolving one need not ask first.
  static const RefTable* current;
};
// Of a world that no reference names: worlds count their serials up from 1.
inline constexpr RefTable kNoWorldsTable{.world = std::numeric_limits<uint32_t>::max()};
inline const RefTable* RefTable::current = &kNoWorldsTable;

// A weak reference to a scene object: an index and a generation in the world's object table, plus
// the serial number of the world. It reads as none once its object is destroyed (or its world is
// gone), so references held in static fields can never dangle.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(uint32_t world, uint32_t index, uint32_t generation)
      : world_(world), index_(index), generation_(generation) {}

  // The object, or nullptr when it is gone.
  GameObject* get() const {
    const RefTable* t = RefTable::current;
    if (t->world != world_) return nullptr;
    // A reference of the current world names one of its slots: only the world makes references
    // that name a slot, and its table never shrinks.
    assert(index_ < t->size);
    const RefTable::Entry& e = t->entries[index_];
    return e.generation == generation_ ? e.live : nullptr;
  }
  GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

  // Two references are equal when they name the same live object; every dead reference equals none.
  // A live object has one index and generation, so two references that differ in them are equal
  // only when both are dead.
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
    if (a.sameTarget(b)) return true;
    return !a.get() && !b.get();
  }
  // Both name the same slot and generation of the same world, live or not.
  bool sameTarget(const ObjectRef& o) const {
    return index_ == o.index_ && generation_ == o.generation_ && world_ == o.world_;
  }

  // The same answer as sameTarget, read as the references' bytes in two loads a side: for the
  // steps of every frame that compare a reference kept with one just read.
  static bool sameBytes(const ObjectRef& a, const ObjectRef& b);

  uint32_t index() const { return index_; }
  uint32_t generation() const { return generation_; }

 private:
  uint32_t world_ = 0;
  uint32_t index_ = std::numeric_limits<uint32_t>::max();
  uint32_t generation_ = 0;
};

static_assert(std::has_unique_object_representations_v<ObjectRef>,
              "a reference is its bytes, so equal bytes name the same target");
inline bool ObjectRef::sameBytes(const ObjectRef& a, const ObjectRef& b) {
  static_assert(sizeof(ObjectRef) == 12);
  uint64_t a8, b8;
  uint32_t a4, b4;
  std::memcpy(&a8, &a, 8);
  std::memcpy(&b8, &b, 8);
  std::memcpy(&a4, reinterpret_cast<const char*>(&a) + 8, 4);
  std::memcpy(&b4, reinterpret_cast<const char*>(&b) + 8, 4);
  return a8 == b8 && a4 == b4;
}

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
  // The component last found and the object it was found on. A reference resolves to one object
  // only, at one address for its whole life, and an object loses no component while it lives: so
  // while the reference resolves to that same object, the component found is still its first T.
  mutable T* found_ = nullptr;
  mutable const GameObject* foundOn_ = nullptr;
};

}  // namespace tg
