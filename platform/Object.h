#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Types.h"

namespace tg {

class Button;
class Image;
class TriggerArea;
class World;

// A scene object: a name, a tag, shown or hidden, a place in the hierarchy, a position and a size,
// and components by type. Objects are created and destroyed only through the World.
class GameObject {
 public:
  GameObject(World& world, ObjectRef self, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  std::string tag;
  // Size of the object's layout rectangle, centred on its position; scaled by `scale`.
  Vec2 size;
  float scale = 1;
  float depth = 0;

  ObjectRef ref() const { return self_; }
  World& world() const { return world_; }

  // Shown or hidden on its own; an object is drawn and receives input only when it and all its
  // ancestors are shown.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const {
    return (chainStamp_ == *shownChanges_ ? chainShown_ : shownAlongChain()) && !template_;
  }
  void SetActive(bool shown);

  // Position relative to the parent, and on screen.
  Vec2 localPosition() const { return local_; }
  void setLocalPosition(Vec2 p);
  Vec2 position() const {
    return placeKept_ && placeStamp_ == *linkChanges_ ? place_ : findPlace();
  }
  void setPosition(Vec2 p);
  Rect rect() const;

  ObjectRef parent() const { return parent_; }
  // Makes this object the last child of `parent` (none makes it a root), keeping its screen
  // position.
  void setParent(ObjectRef parent);
  size_t childCount() const { return children_.size(); }
  // Child number i, or none when out of range.
  ObjectRef child(size_t i) const { return i < children_.size() ? children_[i] : ObjectRef{}; }
  const std::vector<ObjectRef>& children() const { return children_; }

  // The first component of type T, or nullptr.
  template <class T>
  T* get() const {
    if constexpr (std::is_base_of_v<ComponentOf<T>, T>) {
      // Every component is of its own ComponentOf class (add makes sure), so a class whose key
      // matches is exactly T, and no other component is a T.
      const void* key = ComponentOf<T>::key();
      for (auto& c : components_)
        if (c->typeKey() == key) return static_cast<T*>(c.get());
    } else {
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<ComponentOf<T>, T>,
                  "a component class derives from ComponentOf of itself");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  uint64_t creationSeq() const { return creationSeq_; }
  bool isTemplate() const { return template_; }
  bool keptAlive() const { return keepAlive_; }

 private:
  friend class World;
  void attach(std::unique_ptr<Component> c);

  World& world_;
  ObjectRef self_;
  ObjectRef parent_;
  std::vector<ObjectRef> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // The object's own overlap areas among its components, which a move marks as moved.
  std::vector<TriggerArea*> ownAreas_;
  // The one among them when there is just one, as on a piece; else none.
  TriggerArea* soleArea_ = nullptr;
  // Its first button and first picture, which a tap reads; components are never taken away.
  Button* button_ = nullptr;
  const Image* image_ = nullptr;
  // True when a descendant carries an overlap area. Children and components only change with a
  // count of shown changes, so the answer is kept until that count moves.
  bool areaBelow() const {
    return areaBelowStamp_ == *shownChanges_ ? areaBelow_ : findAreaBelow();
  }
  bool findAreaBelow() const;
  // Shown along the whole chain of ancestors; kept until the world's count of shown changes moves,
  // and found again only once it has.
  bool shownAlongChain() const;
  // Finds the place on screen through the parents, and keeps it.
  Vec2 findPlace() const;
  // Keeps the place just found under `parent` (none: a root).
  void keepPlace(const GameObject* parent) const;
  // Forgets the kept place of this object and of all below it, after a move.
  void forgetPlace() const;
  // A move that follows this object's last with nothing else moved, shown, hidden, made, destroyed
  // or linked since: the parent and the place kept under it stand as that move left them.
  void moveAgain();
  // A move of another kind: the parent is looked up and the place kept under it if it can be.
  [[gnu::noinline]] void moveAfresh();
  // Counts the move and marks the object's overlap areas moved; `aboveAreas` when a descendant
  // carries one.
  void noteMoved(bool aboveAreas);
  // Marks each of the object's several overlap areas moved at the count `at`.
  [[gnu::noinline]] void markMoved(uint64_t at);
  // Lists `area` among the moved ones of the frame when the list has no room left.
  [[gnu::noinline]] void listGrowing(TriggerArea* area);
  // Forgets the places kept below this object, whose own is kept.
  [[gnu::noinline]] void forgetBelow() const;

  Vec2 local_;
  const uint64_t* shownChanges_;
  // The world's count of objects that left a parent: a place depends on the parents, not on who
  // is shown.
  const uint64_t* linkChanges_;
  mutable uint64_t chainStamp_ = 0;
  mutable bool chainShown_ = false;
  mutable uint64_t areaBelowStamp_ = 0;
  mutable bool areaBelow_ = false;
  // The place on screen as last found, kept until this object or one above it moves or an object
  // leaves its parent (as each does for a new one). While this is kept, so is the parent's.
  mutable Vec2 place_;
  mutable uint64_t placeStamp_ = 0;
  mutable bool placeKept_ = false;
  // Set when a child keeps its place, and cleared as this object forgets its own: while it is
  // clear, no child has a place kept.
  mutable bool placeKeptBelow_ = false;
  // The world's count of moves as this object's last move left it, when that move kept its place
  // (else 0); the parent it was kept under (none: a root), and whether a descendant carries an
  // overlap area.
  uint64_t lastMove_ = 0;
  const GameObject* movedUnder_ = nullptr;
  bool movedAboveAreas_ = false;
  bool active_ = true;
  bool template_ = false;
  bool keepAlive_ = false;
  // Set as its destruction begins: its children then leave no list of children one by one.
  bool dying_ = false;
  uint64_t creationSeq_ = 0;
};

// Defined here, where the object is known, so that a step reaches its world without a call.
inline World& Component::world() const {
  return owner_->world();
}

template <class T>
T* Ref<T>::get() const {
  const GameObject* o = object_.get();
  if (!o) return nullptr;
  if (o != foundOn_) {
    // Kept only once found: a component added later is found then.
    T* c = o->get<T>();
    if (!c) return nullptr;
    found_ = c;
    foundOn_ = o;
  }
  return found_;
}

}  // namespace tg
