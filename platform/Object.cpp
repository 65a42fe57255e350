#include "platform/Object.h"

#include <cassert>
#include <cstring>

#include "platform/Overlap.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace tg {

void AudioSource::Play() {
  ++plays;
  world().services().playSound(clip, volume, loop);
}

void AudioSource::setVolume(float v) {
  volume = v < 0 ? 0 : (v > 1 ? 1 : v);
  world().services().soundVolume(clip, volume);
}

GameObject::GameObject(World& world, ObjectRef self, std::string n)
    : name(std::move(n)),
      world_(world),
      self_(self),
      shownChanges_(&world.shownChanges_),
      linkChanges_(&world.linkChanges_) {}

GameObject::~GameObject() = default;

bool GameObject::shownAlongChain() const {
  // Asked only when this object's answer is not kept for the count now.
  const uint64_t stamp = *shownChanges_;
  // Up the chain to the first object that is hidden, or is a root, or whose parent's answer is
  // kept: every object on the way has the answer found there, and keeps it.
  const GameObject* last = this;
  bool shown;
  for (;;) {
    if (!last->active_) {
      shown = false;
      break;
    }
    const GameObject* p = last->parent_.get();
    if (!p) {
      shown = true;
      break;
    }
    if (p->chainStamp_ == stamp) {
      shown = p->chainShown_;
      break;
    }
    last = p;
  }
  for (const GameObject* o = this;; o = o->parent_.get()) {
    o->chainShown_ = shown;
    o->chainStamp_ = stamp;
    if (o == last) break;
  }
  return shown;
}

void GameObject::SetActive(bool shown) {
  if (active_ == shown) return;
  active_ = shown;
  world_.noteShownChange(!ownAreas_.empty() || areaBelow());
  if (shown) ++world_.mayStart_;
}

namespace {
// Whether two places differ as numbers (a zero equals a zero of either sign, and a place that is
// not a number differs from every place), both halves compared at once.
inline bool differ(Vec2 a, Vec2 b) {
  using Pair = float __attribute__((vector_size(8)));
  using Answers = int32_t __attribute__((vector_size(8)));
  Pair x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  const Answers unequal = x != y;
  uint64_t bits;
  std::memcpy(&bits, &unequal, sizeof bits);
  return bits != 0;
}
}  // namespace

void GameObject::setLocalPosition(Vec2 p) {
  // Written even when equal, so that a zero keeps the sign it was given.
  const bool moved = differ(local_, p);
  local_ = p;
  if (!moved) return;
  // A gliding piece moves frame after frame with nothing else changed in between. The world must
  // be the current one as well, or the parent would read as none.
  if (lastMove_ == world_.placeChanges_ && World::current() == &world_) [[likely]]
    return moveAgain();
  moveAfresh();
}

inline void GameObject::moveAgain() {
  // The place this object's last move kept is kept still, and so is its parent's, still marked
  // as having a place kept below: forgetting its own place and keeping the new sum leaves them
  // all as they are, but for the places kept below this object.
  if (placeKeptBelow_) forgetBelow();
  place_ = movedUnder_ ? movedUnder_->place_ + local_ : local_;
  noteMoved(movedAboveAreas_);
}

void GameObject::moveAfresh() {
  forgetPlace();
  // Under a parent whose place is kept (or none), the object's own place is the same sum that
  // reading it would make: it is kept at once, and the objects below it are read as they come.
  const GameObject* parent = parent_.get();
  if (parent) {
    if (parent->placeKept_ && parent->placeStamp_ == *linkChanges_) {
      place_ = parent->place_ + local_;
      keepPlace(parent);
    }
  } else {
    place_ = local_;
    keepPlace(nullptr);
  }
  movedUnder_ = parent;
  movedAboveAreas_ = !children_.empty() && areaBelow();
  noteMoved(movedAboveAreas_);
}

[[gnu::always_inline]] inline void GameObject::noteMoved(bool aboveAreas) {
  World& w = world_;
  w.noteMove();
  const uint64_t at = w.placeChanges_;
  if (aboveAreas) w.noteMoveAboveAreas();
  lastMove_ = placeKept_ ? at : 0;
  // A piece carries one overlap area: it is marked last, so that the frame's move calls nothing
  // while it has anything to keep.
  if (soleArea_) {
    TriggerArea* area = soleArea_;
    area->movedAt = at;
    if (area->listedMoved) return;
    area->listedMoved = true;
    // The list keeps its room from frame to frame: growing it is left out of line.
    std::vector<TriggerArea*>& list = w.movedAreas_;
    if (list.size() == list.capacity()) [[unlikely]]
      return listGrowing(area);
    if (list.size() == list.capacity()) __builtin_unreachable();
    list.push_back(area);
  } else if (!ownAreas_.empty()) {
    markMoved(at);
  }
}

void GameObject::markMoved(uint64_t at) {
  for (TriggerArea* area : ownAreas_) {
    area->movedAt = at;
    if (!area->listedMoved) {
      area->listedMoved = true;
      world_.movedAreas_.push_back(area);
    }
  }
}

void GameObject::listGrowing(TriggerArea* area) {
  world_.movedAreas_.push_back(area);
}

void GameObject::forgetBelow() const {
  placeKeptBelow_ = false;
  for (ObjectRef r : children_)
    if (const GameObject* c = r.get()) c->forgetPlace();
}

bool GameObject::findAreaBelow() const {
  const uint64_t stamp = *shownChanges_;
  areaBelow_ = false;
  for (ObjectRef r : children_) {
    const GameObject* c = r.get();
    if (c && (c->get<TriggerArea>() || c->areaBelow())) {
      areaBelow_ = true;
      break;
    }
  }
  areaBelowStamp_ = stamp;
  return areaBelow_;
}

Vec2 GameObject::findPlace() const {
  const GameObject* p = parent_.get();
  place_ = p ? p->position() + local_ : local_;
  keepPlace(p);
  return place_;
}

void GameObject::keepPlace(const GameObject* parent) const {
  placeStamp_ = *linkChanges_;
  placeKept_ = true;
  if (parent) parent->placeKeptBelow_ = true;
}

void GameObject::forgetPlace() const {
  // An object below one whose place is not kept has none kept either: finding its place would
  // have kept the one above.
  if (!placeKept_) return;
  placeKept_ = false;
  // Nor has one below an object none of whose children kept a place since it last forgot.
  if (placeKeptBelow_) forgetBelow();
}

void GameObject::setPosition(Vec2 p) {
  GameObject* parent = parent_.get();
  setLocalPosition(parent ? p - parent->position() : p);
}

Rect GameObject::rect() const {
  Vec2 c = position();
  float w = size.x * scale;
  float h = size.y * scale;
  return {c.x - w / 2, c.y - h / 2, w, h};
}

void GameObject::setParent(ObjectRef parent) {
  Vec2 keep = position();
  world_.unlink(*this);
  world_.linkChild(parent, self_);
  setPosition(keep);
}

void GameObject::attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  c->started_ = false;
  c->resting_ = false;
  c->quietAt_ = 0;
  Component* raw = c.get();
  // Room for the few components an object carries, in one allocation.
  if (components_.empty()) components_.reserve(4);
  components_.push_back(std::move(c));
  if (raw->typeKey() == TriggerArea::key()) {
    ownAreas_.push_back(static_cast<TriggerArea*>(raw));
    soleArea_ = ownAreas_.size() == 1 ? ownAreas_[0] : nullptr;
  }
  if (!button_ && raw->typeKey() == Button::key()) button_ = static_cast<Button*>(raw);
  if (!image_ && raw->typeKey() == Image::key()) image_ = static_cast<const Image*>(raw);
  world_.registerComponent(raw);
}

}  // namespace tg
