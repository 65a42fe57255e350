#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tg {

// Counts, on this thread, every change of a watched field (a component's `enabled`, the size and
// kind of an overlap area), and every shown change and set-up hook of a world: a phase that saw the
// same count since its last pass knows that none of those happened, without reading them all.
inline thread_local uint64_t watchedChanges = 0;

// Counts, on this thread, every change that may decide which steps run: each counted in
// `watchedChanges` that concerns steps (a component's `enabled`, a shown change, a set-up hook),
// and those that nothing else watches: a step put to rest, woken, stirred or gone quiet, a change
// of the game's state. The update phase reads this one count after each step. The ones that
// nothing else watches are kept out of `watchedChanges`, so that the overlap test, which reads
// that count, does not look again at every area for them.
inline thread_local uint64_t stepChanges = 0;

// A field that reads and writes like a plain one and counts each change in `watchedChanges` and
// in `stepChanges`.
template <class T>
class Watched {
 public:
  Watched(T v = T()) : v_(v) {}
  Watched(const Watched&) = default;
  Watched& operator=(const Watched& o) { return *this = o.v_; }
  Watched& operator=(T v) {
    if (!(v_ == v)) {
      ++watchedChanges;
      ++stepChanges;
    }
    v_ = v;
    return *this;
  }
  Watched& operator+=(T d) { return *this = static_cast<T>(v_ + d); }
  Watched& operator-=(T d) { return *this = static_cast<T>(v_ - d); }
  operator T() const { return v_; }

 private:
  T v_;
};

// Counts, on this thread, every change of a field of the game's state that steps wait on (whose
// turn it is, whether the board takes a move, whether the game is over, a line told to the
// player): a step that rests until the state changes wakes when this count moves.
inline thread_local uint64_t stateChanges = 0;
// A change of the game's state that no Stated field holds.
inline void noteStateChange() {
  ++stateChanges;
  ++stepChanges;
}

// A field of the game's state: reads and writes like a plain one, and counts each change in
// `stateChanges`, and in `stepChanges` so that the update phase asks again which steps run.
template <class T>
class Stated {
 public:
  Stated(T v = T()) : v_(std::move(v)) {}
  Stated(const Stated&) = delete;
  Stated& operator=(const Stated&) = delete;
  Stated& operator=(T v) {
    if (v_ == v) return *this;
    v_ = std::move(v);
    noteStateChange();
    return *this;
  }
  operator const T&() const { return v_; }
  const T& value() const { return v_; }
  // A text field compares as its view, which costs no call.
  friend bool operator==(const Stated& a,
                         std::string_view b) requires std::is_same_v<T, std::string> {
    return std::string_view(a.v_) == b;
  }

 private:
  T v_;
};

class GameObject;
class World;

// Base of everything attached to a scene object. The world calls Start once, before the first
// Update, when the object is shown; Update once a frame while it is shown.
class Component {
 public:
  virtual ~Component() = default;

  // Set-up hook: runs once, in creation order, in the frame after the component was created.
  virtual void Start() {}
  // Per-frame step.
  virtual void Update() {}
  // A trigger area on this object began to overlap the area of `other`.
  virtual void OnTriggerEnter(GameObject& other) { (void)other; }
  // A copy for a copied template; references to other objects are copied as they are.
  virtual std::unique_ptr<Component> clone() const = 0;
  // False for a component whose class has no per-frame step: the frame then never visits it.
  virtual bool hasUpdate() const { return true; }
  // The per-frame step as a plain function, which the frame calls without reading the class's
  // table of functions.
  using StepCall = void (*)(Component&);
  virtual StepCall stepCall() const {
    return [](Component& c) { c.Update(); };
  }

  GameObject& gameObject() const { return *owner_; }
  // A key of the component's own class, shared by no other class; none for a class that is not
  // made through ComponentOf.
  const void* typeKey() const { return type_; }
  // Defined in Object.h.
  inline World& world() const;
  bool started() const { return started_; }
  Watched<bool> enabled = true;
  // A step with nothing to do until something wakes it: the update phase passes it over while it
  // rests. Either change counts in `stepChanges`, so that the phase asks again which steps run.
  void restStep() {
    if (resting_) return;
    resting_ = true;
    ++stepChanges;
  }
  void wakeStep() {
    if (!resting_) return;
    resting_ = false;
    ++stepChanges;
  }
  // A step with nothing to do until the game's state (a Stated field) or what is shown changes:
  // the update phase passes it over until then. Cheaper than resting for a step that many
  // changes concern, since nothing needs to find it to wake it. Defined in World.h.
  inline void restUntilChange();
  // Something this step looks at outside the game's state and what is shown has changed: it runs
  // in the next update phase. Counted in `stepChanges`, since a quiet step is not among those
  // that the phase keeps as running.
  void stirStep() {
    quietAt_ = 0;
    ++stepChanges;
  }

 private:
  friend class GameObject;
  friend class World;
  template <class Derived>
  friend class ComponentOf;
  GameObject* owner_ = nullptr;
  const void* type_ = nullptr;
  bool started_ = false;
  bool resting_ = false;
  // The world's count of changes when the step last found nothing to do (0: it has work).
  uint64_t quietAt_ = 0;
  // stepCall(), kept as the world takes the component.
  StepCall stepCall_ = nullptr;
};

// Gives a component its clone from its copy constructor.
template <class Derived>
class ComponentOf : public Component {
 public:
  ComponentOf() { type_ = key(); }
  ComponentOf(const ComponentOf&) = default;
  ComponentOf& operator=(const ComponentOf&) = default;
  // The key that every Derived carries, so that a search by class compares keys instead of
  // casting.
  static const void* key() { return &kKey; }
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  // A class that declares no Update of its own inherits the empty one of Component.
  bool hasUpdate() const override {
    return !std::is_same_v<decltype(&Derived::Update), void (Component::*)()>;
  }
  // Derived's own Update, called by name: every component is exactly the class of its ComponentOf
  // (GameObject::add makes sure, and a copy is of the class of its original).
  StepCall stepCall() const override {
    return [](Component& c) { static_cast<Derived&>(c).Derived::Update(); };
  }

 private:
  static inline const char kKey = 0;
};

}  // namespace tg
