#include <functional>
#include <string>
#include <vector>

#include "Harness.h"

namespace tg::test {
namespace {

Task logNextFrame(World* w, Log* log) {
  co_await NextFrame{};
  log->push_back("task@" + std::to_string(w->frameCount()));
}

Task logAfter(Log* log, std::string entry, double seconds) {
  co_await WaitSeconds{seconds};
  log->push_back(entry);
}

class FrameTest : public WorldTest {
 protected:
  FrameTest() {
    world.registerScene("empty", [](World&) {});
  }
};

TEST_F(FrameTest, PhasesRunInOrderWithinOneFrame) {
  world.registerScene("next", [this](World& w) {
    log.push_back("load@" + std::to_string(w.frameCount()));
    EXPECT_EQ(w.phase(), World::Phase::Transition);
  });
  GameObject& mover = world.create("mover");
  mover.add<TriggerArea>(10.0f, true);
  auto& m = mover.add<Recorder>("m", &log);
  m.onStart = [this](Recorder&) {
    EXPECT_DOUBLE_EQ(world.time(), 0.25);  // time has already advanced
    EXPECT_EQ(world.phase(), World::Phase::Setup);
  };
  m.onUpdate = [this](Recorder&) { world.loadScene("next"); };
  GameObject& standing = world.create("standing");
  standing.add<TriggerArea>(10.0f);
  GameObject& doomed = world.create("doomed");
  doomed.add<Recorder>("d", &log);
  world.destroy(doomed.ref());
  world.startTask(mover.ref(), logNextFrame(&world, &log));

  world.frame(0.25);
  // The load comes last: the objects of the old scene are gone by then.
  EXPECT_EQ(log, (Log{"m:start", "d:start", "m:enter(standing)", "m:update", "d:update", "task@1",
                      "d:gone", "m:gone", "load@1"}));
  EXPECT_EQ(world.activeScene(), "next");
}

TEST_F(FrameTest, SetupRunsOnceInCreationOrderBeforeTheFirstUpdate) {
  auto& a = world.create("a").add<Recorder>("a", &log);
  auto& b = world.create("b").add<Recorder>("b", &log);
  world.create("c").add<Recorder>("c", &log);
  GameObject& hidden = world.create("h");
  hidden.add<Recorder>("h", &log);
  hidden.SetActive(false);
  // Made during set-up: starts (and steps) in the same frame. Made during the steps: next frame.
  b.onStart = [this](Recorder&) { world.create("e").add<Recorder>("e", &log); };
  a.onUpdate = [this](Recorder& self) {
    if (world.frameCount() == 1) world.create("f").add<Recorder>("f", &log);
    self.onUpdate = nullptr;
  };

  world.frame(0.25);
  EXPECT_EQ(log, (Log{"a:start", "b:start", "c:start", "e:start", "a:update", "b:update",
                      "c:update", "e:update"}));
  log.clear();
  hidden.SetActive(true);
  world.frame(0.25);
  EXPECT_EQ(log, (Log{"h:start", "f:start", "a:update", "b:update", "c:update", "h:update",
                      "e:update", "f:update"}));
}

// Frames with nothing shown, hidden, created or destroyed skip the search for set-ups and keep
// what they know of who is shown; each way of waking a waiting component must still start it.
TEST_F(FrameTest, AWaitingComponentStartsOnTheFrameAfterItIsReadyEvenAfterStillFrames) {
  GameObject& outer = world.create("outer");
  GameObject& inner = world.create("inner", outer.ref());
  GameObject& underHidden = world.create("underHidden", inner.ref());
  underHidden.add<Recorder>("nested", &log);
  outer.SetActive(false);
  auto& off = world.create("off").add<Recorder>("off", &log);
  off.enabled = false;
  // Readied by a set-up hook that runs after it was passed over: starts in the next frame.
  auto& late = world.create("late").add<Recorder>("late", &log);
  late.enabled = false;
  world.create("waker").add<Recorder>("waker", &log).onStart = [&](Recorder&) {
    late.enabled = true;
  };
  world.frame(0.25);
  EXPECT_EQ(log, (Log{"waker:start", "waker:update"}));
  log.clear();
  world.frame(0.25);
  EXPECT_EQ(log, (Log{"late:start", "late:update", "waker:update"}));

  run(4, 0.25);
  log.clear();
  off.enabled = true;
  world.frame(0.25);
  EXPECT_EQ(log, (Log{"off:start", "off:update", "late:update", "waker:update"}));
  run(4, 0.25);
  log.clear();
  outer.SetActive(true);  // shown two levels up
  world.frame(0.25);
  EXPECT_EQ(log,
            (Log{"nested:start", "nested:update", "off:update", "late:update", "waker:update"}));
  log.clear();
  inner.SetActive(false);
  world.frame(0.25);
  EXPECT_EQ(log, (Log{"off:update", "late:update", "waker:update"}));
}

// A component under a hidden object waits while that object stays hidden above it; every way of
// leaving it (shown, a new parent for the component's object or for one between, the hidden one
// destroyed after the object left it) must start it in the next frame, and a change elsewhere
// must not.
TEST_F(FrameTest, AComponentUnderAHiddenObjectStartsOnceNothingHiddenIsAboveIt) {
  struct Case {
    const char* what;
    std::function<void(GameObject& cover, GameObject& middle, GameObject& piece)> change;
    bool starts;
  };
  const std::vector<Case> cases = {
      {"the cover shown", [](GameObject& c, GameObject&, GameObject&) { c.SetActive(true); }, true},
      {"the piece moved out", [](GameObject&, GameObject&, GameObject& p) { p.setParent({}); },
       true},
      {"the middle moved out", [](GameObject&, GameObject& m, GameObject&) { m.setParent({}); },
       true},
      {"moved out, then the cover destroyed",
       [this](GameObject& c, GameObject&, GameObject& p) {
         p.setParent({});
         world.destroy(c.ref());
       },
       true},
      {"the piece moved to a hidden parent",
       [this](GameObject&, GameObject&, GameObject& p) {
         GameObject& other = world.create("other");
         other.SetActive(false);
         p.setParent(other.ref());
       },
       false},
      {"something else shown and hidden",
       [this](GameObject&, GameObject& m, GameObject&) {
         m.SetActive(false);
         m.SetActive(true);
         world.create("else").SetActive(false);
       },
       false},
  };
  for (const Case& k : cases) {
    GameObject& cover = world.create("cover");
    GameObject& middle = world.create("middle", cover.ref());
    GameObject& piece = world.create("piece", middle.ref());
    piece.add<Recorder>("piece", &log);
    cover.SetActive(false);
    run(2, 0.25);  // looked at, and found hidden, with nothing changed in between
    log.clear();
    k.change(cover, middle, piece);
    world.frame(0.25);
    const Log expected = k.starts ? Log{"piece:start", "piece:update"} : Log{};
    EXPECT_EQ(log, expected) << k.what;
    world.loadSceneNow("empty");
    log.clear();
  }
}

// Components hidden by the same object wait together; one between them that is ready, and ones
// hidden by another object, must each still start on their own, in creation order.
TEST_F(FrameTest, ComponentsHiddenAlikeWaitTogetherAndStartInCreationOrder) {
  GameObject& panel = world.create("panel");
  GameObject& other = world.create("other");
  world.create("x", panel.ref()).add<Recorder>("x", &log);
  auto& off = world.create("off").add<Recorder>("off", &log);
  off.enabled = false;
  GameObject& y = world.create("y", panel.ref());
  y.add<Recorder>("y", &log);
  y.add<Recorder>("y2", &log);
  world.create("z", other.ref()).add<Recorder>("z", &log);
  panel.SetActive(false);
  other.SetActive(false);
  run(2, 0.25);
  EXPECT_EQ(log, Log{});
  off.enabled = true;
  world.frame(0.25);
  EXPECT_EQ(log, (Log{"off:start", "off:update"}));
  log.clear();
  other.SetActive(true);
  world.frame(0.25);
  EXPECT_EQ(log, (Log{"z:start", "off:update", "z:update"}));
  log.clear();
  world.create("late", panel.ref()).add<Recorder>("late", &log);
  world.frame(0.25);
  EXPECT_EQ(log, (Log{"off:update", "z:update"}));
  log.clear();
  panel.SetActive(true);
  world.frame(0.25);
  EXPECT_EQ(log, (Log{"x:start", "y:start", "y2:start", "late:start", "x:update", "off:update",
                      "y:update", "y2:update", "z:update", "late:update"}));
}

// Still frames run the steps that ran the frame before without asking each component again; a
// step that hides, shows, disables, enables, moves under a hidden parent or creates another must
// still decide, in that same frame, whether the later ones run.
TEST_F(FrameTest, AStepThatChangesWhoRunsActsInTheSameFrameAfterStillFrames) {
  world.create("a").add<Recorder>("a", &log);
  auto& b = world.create("b").add<Recorder>("b", &log);
  GameObject& cObject = world.create("c");
  auto& c = cObject.add<Recorder>("c", &log);
  GameObject& dObject = world.create("d");
  dObject.add<Recorder>("d", &log);
  dObject.SetActive(false);
  GameObject& hidden = world.create("hidden");
  hidden.SetActive(false);
  run(2, 0.25);  // d starts once it is first shown
  struct Case {
    const char* what;
    std::function<void()> change;
    Log sameFrame, nextFrame;
  };
  const std::vector<Case> cases = {
      {"hides c", [&] { cObject.SetActive(false); }, {"b:update"}, {"a:update", "b:update"}},
      {"shows c and d",
       [&] {
         cObject.SetActive(true);
         dObject.SetActive(true);
       },
       {"b:update", "c:update"},
       {"d:start", "a:update", "b:update", "c:update", "d:update"}},
      {"disables c",
       [&] { c.enabled = false; },
       {"b:update", "d:update"},
       {"a:update", "b:update", "d:update"}},
      {"enables c",
       [&] { c.enabled = true; },
       {"b:update", "c:update", "d:update"},
       {"a:update", "b:update", "c:update", "d:update"}},
      {"rests c's step",
       [&] { c.restStep(); },
       {"b:update", "d:update"},
       {"a:update", "b:update", "d:update"}},
      {"wakes c's step",
       [&] { c.wakeStep(); },
       {"b:update", "c:update", "d:update"},
       {"a:update", "b:update", "c:update", "d:update"}},
      {"puts c under a hidden parent",
       [&] { cObject.setParent(hidden.ref()); },
       {"b:update", "d:update"},
       {"a:update", "b:update", "d:update"}},
      {"puts c back among the roots",
       [&] { cObject.setParent({}); },
       {"b:update", "c:update", "d:update"},
       {"a:update", "b:update", "c:update", "d:update"}},
      // A new step starts and first runs in the next frame, after the ones before it.
      {"creates e",
       [&] { world.create("e").add<Recorder>("e", &log); },
       {"b:update", "c:update", "d:update"},
       {"e:start", "a:update", "b:update", "c:update", "d:update", "e:update"}},
  };
  for (const Case& k : cases) {
    run(3, 0.25);
    b.onUpdate = [&](Recorder& self) {
      k.change();
      self.onUpdate = nullptr;
    };
    log.clear();
    world.frame(0.25);
    ASSERT_FALSE(log.empty()) << k.what;
    EXPECT_EQ(Log(log.begin() + 1, log.end()), k.sameFrame) << k.what;
    EXPECT_EQ(log.front(), "a:update") << k.what;
    log.clear();
    world.frame(0.25);
    EXPECT_EQ(log, k.nextFrame) << k.what;
  }
}

// A step that rests until a change is passed over until the game's state or what is shown
// changes, or it is stirred; a change made by an earlier step is seen in that same frame, one made
// between frames in the next, and a field written with the value it holds is no change.
TEST_F(FrameTest, AStepRestingUntilAChangeRunsOnceAfterEach) {
  Stated<bool> flag = false;
  auto& a = world.create("a").add<Recorder>("a", &log);
  auto& c = world.create("c").add<Recorder>("c", &log);
  c.onUpdate = [](Recorder& self) { self.restUntilChange(); };
  GameObject& other = world.create("other");
  run(2, 0.25);
  struct Case {
    const char* what;
    std::function<void()> change;
    Log sameFrame;
  };
  const std::vector<Case> cases = {
      {"a state field", [&] { flag = !flag; }, {"a:update", "c:update"}},
      {"what is shown", [&] { other.SetActive(!other.activeSelf()); }, {"a:update", "c:update"}},
      {"a stir", [&] { c.stirStep(); }, {"a:update", "c:update"}},
      {"the same value", [&] { flag = flag.value(); }, {"a:update"}},
  };
  for (const Case& k : cases) {
    log.clear();
    world.frame(0.25);
    EXPECT_EQ(log, Log{"a:update"}) << k.what << ": at rest";
    a.onUpdate = [&](Recorder& self) {
      k.change();
      self.onUpdate = nullptr;
    };
    log.clear();
    world.frame(0.25);
    EXPECT_EQ(log, k.sameFrame) << k.what;
    log.clear();
    world.frame(0.25);
    EXPECT_EQ(log, Log{"a:update"}) << k.what << ": at rest again";
    // Made between frames, the change is seen in the next one.
    k.change();
    log.clear();
    world.frame(0.25);
    EXPECT_EQ(log, k.sameFrame) << k.what << ": between frames";
  }
}

// A step that goes quiet, by its own step, another's or between frames, is passed over from then
// on, also in still frames that run the steps kept from the frame before; the others run as ever.
TEST_F(FrameTest, AStepGoneQuietIsPassedOverFromThenOnWhoeverQuietedIt) {
  struct Case {
    const char* what;
    // Given steps a, b and c, in this order, after still frames; `asked` makes every step be
    // asked again in the frame of the change.
    std::function<void(Recorder& a, Recorder& b, Recorder& c)> change;
    bool asked;
    Log sameFrame, nextFrame;
  };
  auto quietInStep = [](Recorder& by, Recorder& quieted) {
    by.onUpdate = [&quieted](Recorder& self) {
      quieted.restUntilChange();
      self.onUpdate = nullptr;
    };
  };
  const Log all = {"a:update", "b:update", "c:update"};
  const std::vector<Case> cases = {
      {"b in its own step",
       [&](Recorder&, Recorder& b, Recorder&) { quietInStep(b, b); },
       false,
       all,
       {"a:update", "c:update"}},
      {"a quiets c, a later step",
       [&](Recorder& a, Recorder&, Recorder& c) { quietInStep(a, c); },
       false,
       {"a:update", "b:update"},
       {"a:update", "b:update"}},
      {"c quiets a, an earlier step",
       [&](Recorder& a, Recorder&, Recorder& c) { quietInStep(c, a); },
       false,
       all,
       {"b:update", "c:update"}},
      {"c quiets a while every step is asked",
       [&](Recorder& a, Recorder&, Recorder& c) { quietInStep(c, a); },
       true,
       all,
       {"b:update", "c:update"}},
      {"a between frames",
       [](Recorder& a, Recorder&, Recorder&) { a.restUntilChange(); },
       false,
       {"b:update", "c:update"},
       {"b:update", "c:update"}},
  };
  for (const Case& k : cases) {
    auto& a = world.create("a").add<Recorder>("a", &log);
    auto& b = world.create("b").add<Recorder>("b", &log);
    auto& c = world.create("c").add<Recorder>("c", &log);
    GameObject& other = world.create("other");
    run(3, 0.25);
    k.change(a, b, c);
    if (k.asked) other.SetActive(false);
    log.clear();
    world.frame(0.25);
    EXPECT_EQ(log, k.sameFrame) << k.what;
    log.clear();
    world.frame(0.25);
    EXPECT_EQ(log, k.nextFrame) << k.what;
    world.loadSceneNow("empty");
  }
}

TEST_F(FrameTest, ScheduledDestructionIsDueOnTheFirstFrameThatReachesItsTime) {
  for (double dt : {0.25, 1.0 / 60, 1.0 / 240}) {
    SCOPED_TRACE(dt);
    int frames = static_cast<int>(0.5 / dt + 0.5);
    GameObject& o = world.create("o");
    ObjectRef ref = o.ref();
    world.startTask(ref, logAfter(&log, "same frame", 0.5));
    world.destroy(ref, 0.5);
    run(frames - 1, dt);
    EXPECT_TRUE(ref);
    log.clear();
    world.frame(dt);
    EXPECT_FALSE(ref);
    // Tasks run before destructions, so a task due in the frame of its owner's end still runs.
    EXPECT_EQ(log, (Log{"same frame"}));
  }
}

// Destructions scheduled out of their order of time each go in the first frame that reaches their
// own time, those due together in the order they were scheduled, and one scheduled while others
// wait goes at its time even when that comes before theirs.
TEST_F(FrameTest, ScheduledDestructionsGoAtTheirOwnTimesWhateverTheOrderTheyCameIn) {
  auto object = [&](const char* name) {
    GameObject& o = world.create(name);
    o.add<Recorder>(name, &log);
    return o.ref();
  };
  world.destroy(object("late"), 1.0);
  world.destroy(object("first"), 0.5);
  world.destroy(object("second"), 0.5);
  auto gone = [&] {
    Log out;
    for (const std::string& e : log)
      if (e.ends_with(":gone")) out.push_back(e);
    log.clear();
    return out;
  };
  run(1, 0.25);
  EXPECT_EQ(gone(), Log{});
  run(1, 0.25);
  EXPECT_EQ(gone(), (Log{"first:gone", "second:gone"}));
  world.destroy(object("between"), 0.25);
  run(1, 0.25);
  EXPECT_EQ(gone(), Log{"between:gone"});
  run(1, 0.25);
  EXPECT_EQ(gone(), Log{"late:gone"});
}

TEST_F(FrameTest, DestroyWithoutDelayWaitsForTheDestructionPhase) {
  ObjectRef o = world.create("o").ref();
  world.destroy(o);
  EXPECT_TRUE(o) << "destroy only schedules; the object lives until the end of the frame";
  world.frame(0.25);
  EXPECT_FALSE(o);
}

}  // namespace
}  // namespace tg::test
