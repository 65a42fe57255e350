#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/Overlap.h"
#include "platform/Random.h"
#include "platform/SceneTransition.h"
#include "platform/Scheduler.h"
#include "platform/ScreenLayout.h"
#include "platform/Services.h"
#include "platform/Task.h"

namespace tg {

class Button;
class Image;

// The scene framework: every object, component, timed task and scene of the running game, and the
// frame loop that drives them. The caller passes the duration of each frame; the world never reads
// a clock. One world is current at a time; references resolve through it.
class World {
 public:
  using SceneBuilder = std::function<void(World&)>;

  explicit World(Services& services, uint32_t seed = 1);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // The world that references resolve in, or nullptr.
  static World* current() { return current_; }
  uint32_t serial() const { return serial_; }

  // --- objects ---
  // A new shown object, the last child of `parent` (or a root when parent is none).
  GameObject& create(const std::string& name, ObjectRef parent = {});
  // A copy of `original` and all its children and components, made the last child of `parent`.
  GameObject& instantiate(const GameObject& original, ObjectRef parent = {});
  // Turns a root object into a template: never drawn, found or run, only copied.
  void makeTemplate(GameObject& object);
  // Destroys the object and its children `delay` seconds from now, in the destruction phase.
  void destroy(ObjectRef object, double delay = 0);
  // Keeps a root object alive across scene loads.
  void keepAlive(ObjectRef object);
  GameObject* lookup(uint32_t index, uint32_t generation) const;

  // Shown objects with this tag, in creation order (templates are never found).
  std::vector<ObjectRef> findAllWithTag(const std::string& tag) const;
  // How many shown objects carry tag `a` and how many tag `b`, found in one walk.
  std::pair<size_t, size_t> countWithTags(std::string_view a, std::string_view b) const;
  // The same search without building a list: f(ObjectRef) for each, in creation order. The
  // objects may change their tags meanwhile; none may be created.
  template <class F>
  void forEachWithTag(const std::string& tag, F&& f) const {
    for (size_t i = 0; i < creation_.size(); ++i) {
      const GameObject* o = creation_[i];
      if (o->tag == tag && o->activeInHierarchy()) f(o->ref());
    }
  }
  // Every trigger and plain area, in creation order.
  const std::vector<TriggerArea*>& areas() const { return areas_; }
  // True once an object of this world has held two or more areas.
  bool objectsWithSeveralAreas() const { return severalAreas_; }
  ObjectRef findWithTag(const std::string& tag) const;
  // The first object with this name in creation order; only shown ones when `shownOnly`.
  ObjectRef findByName(const std::string& name, bool shownOnly = false) const;
  // Every live object that is not a template, in creation order.
  std::vector<ObjectRef> allObjects() const;
  // Objects in drawing order: roots in creation order, each parent before its children. Kept, and
  // walked again only after a shown change; read it before the next change.
  const std::vector<ObjectRef>& drawOrder() const;

  // --- input, delivered between frames ---
  // The topmost shown button under the point, or none (also when a blocking panel is on top).
  ObjectRef hitTest(Vec2 point) const { return hitTest(point, ScreenLayout()); }
  // The same on a screen of that layout, the point in its reference units.
  ObjectRef hitTest(Vec2 point, const ScreenLayout& screen) const;
  // Runs the button handlers of the object; false when it has no button.
  bool click(ObjectRef object);

  // --- timed tasks ---
  TaskHandle startTask(ObjectRef owner, Task task) {
    return scheduler_.start(std::move(task), owner);
  }
  void stopTask(TaskHandle h) { scheduler_.stop(h); }
  bool taskRunning(TaskHandle h) const { return scheduler_.running(h); }
  Scheduler& scheduler() { return scheduler_; }

  // --- scenes ---
  void registerScene(const std::string& name, SceneBuilder builder);
  // Loads the scene at the end of the current frame.
  void loadScene(const std::string& name) { pendingLoad_ = name; }
  // Unloads every object not kept alive and builds the scene now.
  void loadSceneNow(const std::string& name);
  const std::string& activeScene() const { return activeScene_; }
  // Fades through `color` to the scene; ignored while a fade runs.
  bool fadeToScene(const std::string& name, Color color, float speed) {
    return transition_.request(name, color, speed);
  }
  const SceneTransition& transition() const { return transition_; }

  // --- the frame ---
  // One frame of dt seconds, in the fixed phase order.
  void frame(double dt);
  double time() const { return time_; }
  double deltaTime() const { return dt_; }
  uint64_t frameCount() const { return frame_; }
  // Phases of the last frame, for tests of the frame order.
  enum class Phase { Idle, Time, Setup, Overlap, Update, Tasks, Destroy, Transition };
  Phase phase() const { return phase_; }

  // --- changes, for phases that skip work when nothing changed ---
  // Counts every change to which objects are shown: shown or hidden, a new parent, made a
  // template, created, destroyed, a component added. Never 0.
  uint64_t shownChanges() const { return shownChanges_; }
  // Counts those and every change of an object's position.
  uint64_t placeChanges() const { return placeChanges_; }
  // Counts the shown changes that may change which overlap areas are tested: all but an object
  // shown or hidden that carries no area, on itself or below. Never 0.
  uint64_t areaShownChanges() const { return areaShownChanges_; }
  // `nearAreas`: the change may touch an overlap area.
  void noteShownChange(bool nearAreas = true) {
    ++shownChanges_;
    ++placeChanges_;
    ++watchedChanges;
    ++stepChanges;
    areaShownChanges_ += nearAreas;
  }
  void noteMove() { ++placeChanges_; }
  // Moves with every change of the game's state and of what is shown: a step that rests until
  // either changes runs again once this has moved. Never 0.
  uint64_t changeStamp() const { return stateChanges + shownChanges_; }
  // Counts the moves of objects that carry an overlap area on a descendant: those move areas
  // without moving the areas' own objects.
  uint64_t movesAboveAreas() const { return movesAboveAreas_; }
  void noteMoveAboveAreas() { ++movesAboveAreas_; }
  // Counts the steps that went quiet until the state or what is shown changes; each also moves
  // the key of the steps that run, so that the update phase leaves it out.
  void noteQuiet() {
    ++quiets_;
    ++stepChanges;
  }

  // --- system ---
  Services& services() { return services_; }
  Random& random() { return random_; }
  void log(const std::string& line) { services_.log(line); }

 private:
  struct PendingDestroy {
    ObjectRef object;
    double due;
  };
  // A component waiting for its set-up hook.
  struct Waiting {
    Component* component;
    // The hidden object (its own or an ancestor) that hid it when last looked at, and the count
    // of objects that left a parent then.
    const GameObject* hiddenBy = nullptr;
    uint64_t linksSeen = 0;
    // How many waiting components from this one on (itself among them) were hidden by that same
    // object at that same count when they were last counted: they stay hidden together.
    uint32_t alike = 1;
  };
  friend class GameObject;
  friend class OverlapDetector;
  GameObject& allocate(const std::string& name);
  void registerComponent(Component* c);
  void linkChild(ObjectRef parent, ObjectRef child);
  void unlink(GameObject& o);
  void destroyNow(ObjectRef object);
  // Takes the object and all below it out of the scene: their tasks stop, references to them read
  // as none. They stay allocated, and in the lists, until bury().
  void retire(GameObject& o);
  // Sweeps the retired objects out of every list and frees them.
  void bury();
  // Destroys the objects whose scheduled destruction is due, in the order they were scheduled.
  [[gnu::noinline]] void destroyDue();
  void copyChildren(const GameObject& from, GameObject& to);
  void runSetups();
  // The same after a change that may start a waiting component.
  [[gnu::noinline]] void runSetupsAfterChange();
  // The set-up hooks of the waiting components that are ready, after a change that may have made
  // one ready.
  void startWaiting();
  // Lists the object and all below it that carry a button or a picture, each before its children.
  void listTapTargets(const GameObject& o) const;
  // True when the waiting component's object is not shown along its chain or is a template.
  bool hiddenNow(Waiting& w);
  // Counts again, for each waiting component, the ones from it on that are hidden alike.
  void countAlike();
  // True while the hidden object found last time hides it still: it stays hidden and no object
  // has left its parent since, so the chain above the component is the same.
  bool stillHidden(const Waiting& w) const {
    return w.linksSeen == linkChanges_ && !w.hiddenBy->active_;
  }
  // The per-frame steps of the update phase, in creation order. Part of the frame itself, so that
  // the common frame makes one call fewer.
  [[gnu::always_inline]] inline void runUpdates();
  // Asks each step from place i on whether it runs, and runs it; from the first place, it keeps
  // the steps that ran for the next phase. Kept apart so that the common frame stays short.
  [[gnu::noinline]] void askSteps(size_t i, size_t count);
  // True while the count that decides which steps run stands as the last update phase saw it.
  bool sameRunners() const { return runnersKey() == runnersWatched_; }
  // Moves with every change that may decide which steps run, and with every step gone quiet.
  static uint64_t runnersKey() { return stepChanges; }

  static World* current_;
  static uint32_t nextSerial_;
  Services& services_;
  uint32_t serial_;
  Random random_;
  // The objects by index, and beside them the table that references resolve through.
  std::vector<std::unique_ptr<GameObject>> slots_;
  std::vector<RefTable::Entry> entries_;
  RefTable refs_;
  std::vector<uint32_t> free_;
  std::vector<ObjectRef> roots_;
  // Every live object in creation order: an object leaves as it is destroyed.
  std::vector<GameObject*> creation_;
  // Components waiting for their set-up hook, those with a per-frame step, and the overlap areas;
  // each in creation order, so no phase searches all components.
  std::vector<Waiting> pendingStart_;
  // False once a waiting component was found hidden anew or one left the list: the counts of
  // those hidden alike are then counted again before the next pass.
  bool alikeCounted_ = true;
  std::vector<Component*> updaters_;
  // Of those waiting for their set-up, the shown ones that wait to be enabled, and the count of
  // changes that may start one when that was last found.
  std::vector<Component*> waitingEnabled_;
  uint64_t setupsSeen_ = 0;
  uint64_t setupsWatched_ = 0;
  // The steps that ran in the last update phase and did not go quiet in it (until the state or
  // what is shown changes) with their places in updaters_, and the count of
  // watched changes (which counts the shown changes and set-up hooks too) and the number of
  // updaters it saw. A count that is never reached keeps nothing. While the count stands, no
  // component was created or destroyed, so the steps are the same components.
  static constexpr uint64_t kKeepNoRunners = ~uint64_t{0};
  struct Runner {
    Component* step;
    Component::StepCall run;
    uint32_t at;
  };
  std::vector<Runner> runners_;
  uint64_t runnersWatched_ = kKeepNoRunners;
  size_t runnersCount_ = 0;
  // The count of steps gone quiet.
  uint64_t quiets_ = 0;
  std::vector<TriggerArea*> areas_;
  // The areas whose objects moved since the overlap test took the list, each once.
  std::vector<TriggerArea*> movedAreas_;
  std::vector<PendingDestroy> pendingDestroy_;
  // No scheduled destruction is due before this time (infinity while none is scheduled): most
  // frames of a game, with a destruction scheduled seconds ahead, are told so by one comparison.
  double nextDestroy_ = std::numeric_limits<double>::infinity();
  // The destructions that came due in this frame, kept so that taking them allocates nothing.
  std::vector<PendingDestroy> dueNow_;
  // Objects retired and not yet freed, each child before its parent.
  std::vector<GameObject*> retired_;
  std::map<std::string, SceneBuilder> builders_;
  std::string activeScene_;
  std::string pendingLoad_;
  Scheduler scheduler_;
  OverlapDetector overlap_;
  SceneTransition transition_;
  double time_ = 0;
  double dt_ = 0;
  uint64_t frame_ = 0;
  uint64_t nextCreationSeq_ = 1;
  bool severalAreas_ = false;
  uint64_t shownChanges_ = 1;
  uint64_t placeChanges_ = 1;
  uint64_t areaShownChanges_ = 1;
  uint64_t movesAboveAreas_ = 1;
  // Counts every change after which a waiting component may start: an object shown, linked to a
  // parent (or the roots) or given a component.
  uint64_t mayStart_ = 1;
  // Counts every time an object leaves its parent (or the roots): a new parent or a destruction.
  uint64_t linkChanges_ = 1;
  // Counts those and every object linked to a parent, made a template or given a component.
  uint64_t structureChanges_ = 1;
  // What a tap may reach, in drawing order, as the count of structure changes last saw it.
  struct TapTarget {
    const GameObject* object;
    const Button* button;
    const Image* image;
  };
  mutable std::vector<TapTarget> tapTargets_;
  mutable uint64_t tapTargetsStamp_ = 0;
  mutable std::vector<ObjectRef> drawOrder_;
  mutable uint64_t drawOrderStamp_ = 0;
  Phase phase_ = Phase::Idle;
};

inline void Component::restUntilChange() {
  World& w = world();
  quietAt_ = w.changeStamp();
  w.noteQuiet();
}

}  // namespace tg
