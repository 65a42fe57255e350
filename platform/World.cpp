#include "platform/World.h"

#include <algorithm>
#include <cassert>

#include "platform/Widgets.h"

namespace tg {

World* World::current_ = nullptr;
uint32_t World::nextSerial_ = 1;

namespace {
constexpr double kTimeSlack = 1e-9;
}

World::World(Services& services, uint32_t seed)
    : services_(services), serial_(nextSerial_++), random_(seed), scheduler_(serial_) {
  refs_.world = serial_;
  current_ = this;
  RefTable::current = &refs_;
}

World::~World() {
  // Objects go before the world stops being current, so that their tasks and references wind
  // down against a live table.
  for (ObjectRef r : std::vector<ObjectRef>(roots_))
    if (GameObject* o = r.get()) retire(*o);
  bury();
  if (current_ == this) {
    current_ = nullptr;
    RefTable::current = &kNoWorldsTable;
  }
}

GameObject* World::lookup(uint32_t index, uint32_t generation) const {
  if (index >= entries_.size()) return nullptr;
  const RefTable::Entry& e = entries_[index];
  return e.generation == generation ? e.live : nullptr;
}

GameObject& World::allocate(const std::string& name) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    entries_.emplace_back();
    refs_.entries = entries_.data();
    refs_.size = static_cast<uint32_t>(entries_.size());
  }
  RefTable::Entry& e = entries_[index];
  ObjectRef ref(serial_, index, e.generation);
  slots_[index] = std::make_unique<GameObject>(*this, ref, name);
  GameObject& o = *slots_[index];
  o.creationSeq_ = nextCreationSeq_++;
  e.live = &o;
  creation_.push_back(&o);
  noteShownChange();
  return o;
}

void World::linkChild(ObjectRef parent, ObjectRef child) {
  GameObject* c = child.get();
  assert(c);
  noteShownChange();
  ++mayStart_;
  ++structureChanges_;
  if (GameObject* p = parent.get()) {
    c->parent_ = parent;
    p->children_.push_back(child);
  } else {
    c->parent_ = {};
    roots_.push_back(child);
  }
}

void World::unlink(GameObject& o) {
  noteShownChange();
  ++linkChanges_;
  ++structureChanges_;
  auto same = [&](const ObjectRef& r) {
    return r.index() == o.self_.index() && r.generation() == o.self_.generation();
  };
  if (GameObject* p = o.parent_.get()) {
    if (!p->dying_) std::erase_if(p->children_, same);
  } else {
    std::erase_if(roots_, same);
  }
  o.parent_ = {};
}

GameObject& World::create(const std::string& name, ObjectRef parent) {
  GameObject& o = allocate(name);
  linkChild(parent, o.ref());
  return o;
}

void World::copyChildren(const GameObject& from, GameObject& to) {
  to.tag = from.tag;
  to.size = from.size;
  to.scale = from.scale;
  to.depth = from.depth;
  to.local_ = from.local_;
  to.forgetPlace();
  to.active_ = from.active_;
  noteShownChange();
  for (auto& c : from.components_) to.attach(c->clone());
  for (ObjectRef childRef : from.children_) {
    const GameObject* child = childRef.get();
    if (!child) continue;
    GameObject& copy = create(child->name, to.ref());
    copyChildren(*child, copy);
  }
}

GameObject& World::instantiate(const GameObject& original, ObjectRef parent) {
  GameObject& copy = create(original.name + "(Clone)", parent);
  copyChildren(original, copy);
  copy.local_ = {};
  copy.forgetPlace();
  noteMove();
  return copy;
}

void World::makeTemplate(GameObject& object) {
  object.template_ = true;
  noteShownChange();
  ++structureChanges_;
}

void World::destroy(ObjectRef object, double delay) {
  if (!object) return;
  const double due = time_ + delay;
  pendingDestroy_.push_back({object, due});
  if (due < nextDestroy_) nextDestroy_ = due;
}

void World::keepAlive(ObjectRef object) {
  if (GameObject* o = object.get()) o->keepAlive_ = true;
}

void World::destroyNow(ObjectRef object) {
  GameObject* o = object.get();
  if (!o) return;
  // Called while objects wait to be freed (from a task that ends with them), the sweep is left to
  // the call that retired those.
  const bool sweep = retired_.empty();
  retire(*o);
  if (sweep) bury();
}

void World::retire(GameObject& o) {
  // Marked before its children go, so that they leave this object's list of children as it is
  // freed rather than one by one.
  o.dying_ = true;
  for (ObjectRef child : o.children_)
    if (GameObject* c = child.get()) retire(*c);
  // Tasks end with the object that runs them.
  scheduler_.stopOwnedBy(o.self_);
  unlink(o);
  entries_[o.self_.index()].live = nullptr;  // from here on every reference reads as none
  noteShownChange();
  retired_.push_back(&o);
}

void World::bury() {
  // The lists are swept once for every object retired since the last sweep; the objects are freed
  // in the order they were retired, each child before its parent.
  auto dead = [](const Component* c) { return c->owner_->dying_; };
  if (std::erase_if(pendingStart_, [](const Waiting& w) { return w.component->owner_->dying_; })) {
    // Each stands alone until they are counted again, should a set-up hook have swept the list in
    // the middle of a pass.
    for (Waiting& w : pendingStart_) w.alike = 1;
    alikeCounted_ = false;
  }
  std::erase_if(waitingEnabled_, dead);
  std::erase_if(updaters_, dead);
  std::erase_if(areas_, dead);
  std::erase_if(movedAreas_, dead);
  std::erase_if(creation_, [](const GameObject* g) { return g->dying_; });
  for (GameObject* g : retired_) {
    const uint32_t index = g->self_.index();
    entries_[index].generation++;
    std::unique_ptr<GameObject> gone = std::move(slots_[index]);
    free_.push_back(index);
  }
  retired_.clear();
}

std::vector<ObjectRef> World::findAllWithTag(const std::string& tag) const {
  std::vector<ObjectRef> out;
  forEachWithTag(tag, [&](ObjectRef r) { out.push_back(r); });
  return out;
}

std::pair<size_t, size_t> World::countWithTags(std::string_view a, std::string_view b) const {
  std::pair<size_t, size_t> out{0, 0};
  for (const GameObject* o : creation_) {
    const std::string_view tag = o->tag;
    if (tag == a) {
      if (o->activeInHierarchy()) ++out.first;
    } else if (tag == b) {
      if (o->activeInHierarchy()) ++out.second;
    }
  }
  return out;
}

void World::registerComponent(Component* c) {
  noteShownChange();
  ++mayStart_;
  ++structureChanges_;
  pendingStart_.push_back({c});
  if (c->hasUpdate()) {
    c->stepCall_ = c->stepCall();
    updaters_.push_back(c);
  }
  if (c->typeKey() == TriggerArea::key()) {
    auto* area = static_cast<TriggerArea*>(c);
    for (const TriggerArea* other : areas_)
      if (other->owner_ == c->owner_) severalAreas_ = true;
    areas_.push_back(area);
  }
}

ObjectRef World::findWithTag(const std::string& tag) const {
  for (const GameObject* o : creation_)
    if (o->tag == tag && o->activeInHierarchy()) return o->ref();
  return {};
}

ObjectRef World::findByName(const std::string& name, bool shownOnly) const {
  for (const GameObject* o : creation_) {
    if (o->name != name) continue;
    if (shownOnly ? o->activeInHierarchy() : !o->isTemplate()) return o->ref();
  }
  return {};
}

std::vector<ObjectRef> World::allObjects() const {
  std::vector<ObjectRef> out;
  for (const GameObject* o : creation_)
    if (!o->isTemplate()) out.push_back(o->ref());
  return out;
}

namespace {
void appendDrawn(ObjectRef r, std::vector<ObjectRef>& out) {
  const GameObject* o = r.get();
  if (!o || o->isTemplate()) return;
  out.push_back(r);
  for (ObjectRef c : o->children()) appendDrawn(c, out);
}
}  // namespace

const std::vector<ObjectRef>& World::drawOrder() const {
  // The order follows the hierarchy alone, and every change of it is a shown change.
  if (drawOrderStamp_ == shownChanges_) return drawOrder_;
  drawOrder_.clear();
  drawOrder_.reserve(creation_.size());
  for (ObjectRef r : roots_) appendDrawn(r, drawOrder_);
  drawOrderStamp_ = shownChanges_;
  return drawOrder_;
}

namespace {
Rect tapArea(const GameObject& o, const Button& b) {
  if (b.tapSize.x <= 0 || b.tapSize.y <= 0) return o.rect();
  const Vec2 c = o.position();
  const float w = b.tapSize.x * o.scale;
  const float h = b.tapSize.y * o.scale;
  return {c.x - w / 2, c.y - h / 2, w, h};
}
}  // namespace

void World::listTapTargets(const GameObject& o) const {
  if (o.template_) return;
  if (o.button_ || o.image_) tapTargets_.push_back({&o, o.button_, o.image_});
  for (ObjectRef c : o.children_)
    if (const GameObject* child = c.get()) listTapTargets(*child);
}

ObjectRef World::hitTest(Vec2 point, const ScreenLayout& screen) const {
  // The objects that may take or stop a tap, in drawing order, with their first button and first
  // picture: these change only with the hierarchy or a component added, not when one is shown.
  if (tapTargetsStamp_ != structureChanges_) {
    tapTargets_.clear();
    for (ObjectRef r : roots_)
      if (const GameObject* o = r.get()) listTapTargets(*o);
    tapTargetsStamp_ = structureChanges_;
  }
  // Topmost first, which is the drawing order backwards. Only a button takes the point, and only
  // a blocking picture stops it: any other object is passed over without working out where it is.
  for (auto it = tapTargets_.rbegin(); it != tapTargets_.rend(); ++it) {
    const Button* b = it->button;
    const bool takes = b && b->interactable && b->enabled;
    const bool blocks = it->image && it->image->blocksInput;
    if (!takes && !blocks) continue;
    const GameObject& o = *it->object;
    if (!o.activeInHierarchy()) continue;
    // Where the object is drawn is worked out only for a button without an area of its own and
    // for a blocking picture.
    if (takes) {
      const bool ownArea = b->tapSize.x <= 0 || b->tapSize.y <= 0;
      if ((ownArea ? screen.drawn(o) : screen.map(o, tapArea(o, *b))).contains(point))
        return o.ref();
    }
    if (blocks && screen.drawn(o).contains(point)) return {};
  }
  return {};
}

bool World::click(ObjectRef object) {
  GameObject* o = object.get();
  if (!o) return false;
  Button* b = o->button_;
  if (!b) return false;
  if (b->interactable && b->enabled) b->click();
  return true;
}

void World::registerScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

void World::loadSceneNow(const std::string& requested) {
  const std::string name = requested;  // may be pendingLoad_ itself, which is cleared below
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    log("no scene named " + name);
    return;
  }
  pendingLoad_.clear();
  for (ObjectRef r : std::vector<ObjectRef>(roots_)) {
    GameObject* o = r.get();
    if (o && !o->keepAlive_) retire(*o);
  }
  bury();
  std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !p.object; });
  activeScene_ = name;
  SceneBuilder build = it->second;  // the builder may register scenes
  build(*this);
}

void World::runSetups() {
  // Until something is shown, given a parent or a component, a hidden component stays hidden (a
  // hide or a destruction leaves it so): only a shown one that waits to be enabled may start, and
  // none is enabled while the count of watched fields stands. That is the common frame, and it
  // ends here.
  if (mayStart_ == setupsSeen_ && watchedChanges == setupsWatched_) [[likely]]
    return;
  runSetupsAfterChange();
}

void World::runSetupsAfterChange() {
  if (mayStart_ == setupsSeen_ && std::none_of(waitingEnabled_.begin(), waitingEnabled_.end(),
                                               [](const Component* c) { return c->enabled; })) {
    setupsWatched_ = watchedChanges;
    return;
  }
  startWaiting();
}

void World::startWaiting() {
  // Set-up hooks may create objects whose components then also start in this frame. A hidden
  // component waits here until it is shown. While no hook runs nothing changes, so the pass that
  // starts them also finds those that wait to be enabled.
  bool hooksRan = false;
  waitingEnabled_.clear();
  if (!alikeCounted_) countAlike();
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    // Those hidden alike with this one are passed over with it. A pass changes no count ahead of
    // it: it finds hidden anew only the one it is at, and hooks add to the end of the list.
    if (stillHidden(pendingStart_[i])) {
      i += pendingStart_[i].alike - 1;
      continue;
    }
    Component* c = pendingStart_[i].component;
    if (c->started_ || hiddenNow(pendingStart_[i])) continue;
    if (!c->enabled) {
      waitingEnabled_.push_back(c);
      continue;
    }
    c->started_ = true;
    ++watchedChanges;  // a step started: the update phase asks again which run
    ++stepChanges;
    hooksRan = true;
    c->Start();  // may add to pendingStart_
  }
  setupsSeen_ = mayStart_;
  setupsWatched_ = watchedChanges;
  if (!hooksRan) return;
  std::erase_if(pendingStart_, [](const Waiting& w) { return w.component->started_; });
  alikeCounted_ = false;
  // A hook may have shown, hidden, enabled or created anything: look again.
  waitingEnabled_.clear();
  for (Waiting& w : pendingStart_) {
    if (hiddenNow(w)) continue;
    if (w.component->enabled) {
      // Made ready by a later set-up hook of this frame: it starts in the next.
      setupsSeen_ = 0;
    } else {
      waitingEnabled_.push_back(w.component);
    }
  }
}

bool World::hiddenNow(Waiting& w) {
  if (stillHidden(w)) return true;
  const GameObject* owner = w.component->owner_;
  if (owner->template_) return true;
  for (const GameObject* o = owner; o; o = o->parent_.get()) {
    if (!o->active_) {
      w.hiddenBy = o;
      w.linksSeen = linkChanges_;
      alikeCounted_ = false;
      return true;
    }
  }
  return false;
}

void World::countAlike() {
  for (size_t i = pendingStart_.size(); i-- > 0;) {
    Waiting& w = pendingStart_[i];
    w.alike = 1;
    if (i + 1 == pendingStart_.size()) continue;
    const Waiting& next = pendingStart_[i + 1];
    if (next.hiddenBy == w.hiddenBy && next.linksSeen == w.linksSeen) w.alike = next.alike + 1;
  }
  alikeCounted_ = true;
}

inline void World::runUpdates() {
  // Components created during this phase start in the next frame, before their first step.
  const size_t count = updaters_.size();
  size_t i = 0;
  if (sameRunners() && count == runnersCount_) [[likely]] {
    // Nothing that decides which steps run has changed since the last frame's phase, and no step
    // has gone quiet, so the same ones run, until a step changes something or goes quiet: from
    // there on each is asked again, in order. A step changes no list of steps (any that it adds
    // counts as a change), so the places are read from here and the one key alone is read after
    // each step.
    const Runner* runner = runners_.data();
    const Runner* const end = runner + runners_.size();
    const uint64_t seen = runnersWatched_;
    for (; runner != end; ++runner) {
      runner->run(*runner->step);
      if (runnersKey() != seen) break;
    }
    if (runner == end) return;
    i = runner->at + 1;  // the count stood before this step ran
  }
  askSteps(i, count);
}

void World::askSteps(size_t i, size_t count) {
  const bool record = i == 0;
  const uint64_t keyBefore = runnersKey();
  const uint64_t quietsBefore = quiets_;
  if (record) {
    runners_.clear();
    runnersCount_ = count;
  }
  for (; i < count && i < updaters_.size(); ++i) {
    Component* c = updaters_[i];
    if (c->started_ && c->enabled && !c->resting_ && c->owner_->activeInHierarchy()) {
      // A step that is quiet now is not kept: it stays quiet while the key stands.
      if (c->quietAt_ == changeStamp()) continue;
      c->Update();
      if (record && c->quietAt_ != changeStamp())
        runners_.push_back({c, c->stepCall_, static_cast<uint32_t>(i)});
    }
  }
  // The steps kept stand for the next phase while the key stands. Steps that went quiet move it
  // without changing who may run: those kept are left out instead. Any other change that moved it
  // may have changed what decides the others, and leaves nothing to keep.
  const uint64_t quiets = quiets_ - quietsBefore;
  if (record && runnersKey() - keyBefore == quiets) {
    if (quiets != 0) {
      const uint64_t stamp = changeStamp();
      std::erase_if(runners_, [&](const Runner& r) { return r.step->quietAt_ == stamp; });
    }
    runnersWatched_ = runnersKey();
  } else {
    runnersWatched_ = kKeepNoRunners;
  }
}

void World::destroyDue() {
  // Taken from the member, so that a destruction that schedules another finds the lists whole.
  std::vector<PendingDestroy> due = std::move(dueNow_);
  due.clear();
  double next = std::numeric_limits<double>::infinity();
  std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) {
    if (p.due <= time_ + kTimeSlack) {
      due.push_back(p);
      return true;
    }
    if (p.due < next) next = p.due;
    return false;
  });
  nextDestroy_ = next;
  for (auto& p : due) destroyNow(p.object);
  dueNow_ = std::move(due);
}

void World::frame(double dt) {
  phase_ = Phase::Time;
  dt_ = dt;
  time_ += dt;
  ++frame_;
  scheduler_.setClock(time_, frame_);

  phase_ = Phase::Setup;
  runSetups();

  phase_ = Phase::Overlap;
  overlap_.run(*this);

  phase_ = Phase::Update;
  runUpdates();

  phase_ = Phase::Tasks;
  scheduler_.runDue();

  phase_ = Phase::Destroy;
  if (nextDestroy_ <= time_ + kTimeSlack) destroyDue();

  phase_ = Phase::Transition;
  if (transition_.running()) {
    // An idle transition neither changes nor asks for a scene.
    std::string scene = transition_.advance(dt);
    if (!scene.empty()) pendingLoad_ = scene;
  }
  if (!pendingLoad_.empty()) loadSceneNow(pendingLoad_);
  phase_ = Phase::Idle;
}

}  // namespace tg
