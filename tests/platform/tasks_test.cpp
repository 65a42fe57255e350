#include <functional>
#include <string>
#include <vector>

#include "Harness.h"

namespace tg::test {
namespace {

constexpr double kNext = -1;  // in a list of waits: the next frame rather than a time

// Logs "name@frame" when it starts and after each wait.
Task steps(World* w, Log* log, std::string name, std::vector<double> waits) {
  log->push_back(name + "@" + std::to_string(w->frameCount()));
  for (double s : waits) {
    if (s < 0)
      co_await NextFrame{};
    else
      co_await WaitSeconds{s};
    log->push_back(name + "@" + std::to_string(w->frameCount()));
  }
}

// Runs `body` after the wait.
Task after(double seconds, std::function<void()> body) {
  co_await WaitSeconds{seconds};
  body();
}

// Takes one step a frame for ever, holding `held` in its frame.
Task forever(Counted held, int* stepsTaken) {
  (void)held;
  for (;;) {
    ++*stepsTaken;
    co_await NextFrame{};
  }
}

Task waitThenLog(Counted held, Log* log, std::string name, double seconds) {
  (void)held;
  co_await WaitSeconds{seconds};
  log->push_back(name);
}

using TaskTest = WorldTest;

TEST_F(TaskTest, StartRunsTheFirstStepAtOnceUpToTheFirstWait) {
  ObjectRef owner = world.create("owner").ref();
  TaskHandle h = world.startTask(owner, steps(&world, &log, "t", {1.0}));
  EXPECT_EQ(log, (Log{"t@0"}));
  EXPECT_TRUE(world.taskRunning(h));
}

TEST_F(TaskTest, TasksDueInOneFrameResumeInStartOrderWhateverTheirOwnerSlotOrWait) {
  ObjectRef x = world.create("x").ref();
  ObjectRef y = world.create("y").ref();
  world.startTask(y, steps(&world, &log, "z", {2.5}));  // started first with a longer wait
  // Two short tasks free their slots, so the later tasks land in slots out of start order.
  world.startTask(x, steps(&world, &log, "f", {kNext}));
  world.startTask(x, steps(&world, &log, "g", {kNext}));
  world.frame(0.5);
  world.startTask(x, steps(&world, &log, "a", {2.0}));
  world.startTask(y, steps(&world, &log, "b", {2.0}));
  world.startTask(x, steps(&world, &log, "c", {2.0}));
  // Started last with the earliest time, it is the first whose time comes; yet it runs after
  // the others, and so does a wait for the next frame begun later still.
  world.startTask(y, steps(&world, &log, "d", {1.8}));
  log.clear();
  run(3, 0.5);
  world.startTask(x, steps(&world, &log, "n", {kNext}));
  run(1, 0.5);  // t = 2.5: all six are due in this frame
  EXPECT_EQ(log, (Log{"n@4", "z@5", "a@5", "b@5", "c@5", "d@5", "n@5"}));
}

Task logAt(World* w, Log* log, std::string name, double time) {
  co_await WaitUntil{time};
  log->push_back(name + "@" + std::to_string(w->frameCount()));
}

TEST_F(TaskTest, AWaitUntilTheEndOfAnothersWaitResumesAfterItInItsFrame) {
  ObjectRef owner = world.create("owner").ref();
  run(1, 1.0 / 60);
  // The wait of two seconds ends where the later task, started frames on, waits until.
  const double ends = world.time() + 2.0;
  world.startTask(owner, steps(&world, &log, "course", {2.0}));
  run(7, 1.0 / 60);
  world.startTask(owner, logAt(&world, &log, "until", ends));
  // A time already come resumes in the next frame, never in the one the wait began in.
  world.startTask(owner, logAt(&world, &log, "past", 0.0));
  log.clear();
  run(125, 1.0 / 60);
  EXPECT_EQ(log, (Log{"past@9", "course@121", "until@121"}));
}

// The firing rule: a wait of N seconds begun at time t resumes on the first frame whose time is
// at least t + N, and never in the frame in which it began.
struct FiringCase {
  const char* label;
  double dt;
  int framesBefore;  // frames run before the task starts
  double wait;
  uint64_t resumeFrame;
};

class FiringRule : public WorldTest, public ::testing::WithParamInterface<FiringCase> {};

Task recordFrame(World* w, double seconds, uint64_t* at) {
  co_await WaitSeconds{seconds};
  *at = w->frameCount();
}

TEST_P(FiringRule, ResumesOnTheFirstFrameThatReachesTheDeadline) {
  const FiringCase& c = GetParam();
  run(c.framesBefore, c.dt);
  uint64_t at = 0;
  world.startTask(world.create("owner").ref(), recordFrame(&world, c.wait, &at));
  while (world.frameCount() + 1 < c.resumeFrame) world.frame(c.dt);
  EXPECT_EQ(at, 0u) << "resumed before the deadline, at time " << world.time();
  world.frame(c.dt);
  EXPECT_EQ(at, c.resumeFrame) << "not resumed at time " << world.time();
}

INSTANTIATE_TEST_SUITE_P(Deadlines, FiringRule,
                         ::testing::Values(FiringCase{"quarters", 0.25, 0, 1.0, 4},
                                           FiringCase{"between_frames", 0.25, 0, 0.3, 2},
                                           FiringCase{"tenths_sum_short", 0.1, 0, 1.0, 10},
                                           FiringCase{"thirds", 1.0 / 3, 0, 1.0, 3},
                                           FiringCase{"sixtieths", 1.0 / 60, 0, 2.0, 120},
                                           FiringCase{"sixtieths_mid_run", 1.0 / 60, 7, 0.5, 37},
                                           FiringCase{"fps240", 1.0 / 240, 0, 2.0, 480},
                                           FiringCase{"fps4", 0.25, 0, 2.0, 8},
                                           FiringCase{"zero_is_next_frame", 0.25, 3, 0.0, 4}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TaskTest, ChainedWaitsDoNotDriftAtSixtyFramesASecond) {
  world.startTask(world.create("owner").ref(), steps(&world, &log, "t", {0.5, 0.5, 0.5, 0.5}));
  run(120, 1.0 / 60);
  EXPECT_EQ(log, (Log{"t@0", "t@30", "t@60", "t@90", "t@120"}));
}

TEST_F(TaskTest, NextFrameResumesInTheFollowingFrames) {
  world.startTask(world.create("owner").ref(), steps(&world, &log, "t", {kNext, kNext, kNext}));
  run(3, 0.25);
  EXPECT_EQ(log, (Log{"t@0", "t@1", "t@2", "t@3"}));
}

TEST_F(TaskTest, TasksStartedDuringUpdateOrTheTaskPhaseResumeNoEarlierThanTheNextFrame) {
  ObjectRef owner = world.create("owner").ref();
  auto& r = owner->add<Recorder>("u", &log);
  r.onUpdate = [&](Recorder& self) {
    if (world.frameCount() != 1) return;
    world.startTask(self.gameObject().ref(), steps(&world, &log, "fromUpdate", {0.0}));
  };
  world.startTask(owner, after(0.0, [&] {
                    world.startTask(owner, steps(&world, &log, "fromTask", {kNext}));
                    world.startTask(owner, steps(&world, &log, "fromTaskZero", {0.0}));
                  }));
  world.frame(0.25);
  EXPECT_EQ(log, (Log{"u:start", "u:update", "fromUpdate@1", "fromTask@1", "fromTaskZero@1"}));
  log.clear();
  world.frame(0.25);
  EXPECT_EQ(log, (Log{"u:update", "fromUpdate@2", "fromTask@2", "fromTaskZero@2"}));
}

// Frames in which nothing can be due skip the task phase; whatever leaves or joins the waits (a
// stop, a wait begun before all others, inside the task phase or out of it) must not make a later
// wait miss its frame.
TEST_F(TaskTest, EveryWaitEndsInItsFrameWhateverLeftOrJoinedTheWaitsBeforeIt) {
  ObjectRef owner = world.create("owner").ref();
  TaskHandle everyFrame = world.startTask(owner, forever(Counted(&deaths), &taken));
  world.startTask(owner, steps(&world, &log, "long", {2.0}));
  world.stopTask(world.startTask(owner, steps(&world, &log, "stopped", {0.5})));
  auto& r = owner->add<Recorder>("u", &log);
  r.onUpdate = [&](Recorder& self) {
    if (world.frameCount() != 1) return;
    world.stopTask(everyFrame);
    world.startTask(owner, steps(&world, &log, "early", {0.25}));
    self.onUpdate = nullptr;
  };
  world.startTask(owner, after(0.5, [&] {
                    world.startTask(owner, steps(&world, &log, "inner", {0.25, 0.5}));
                  }));
  log.clear();
  run(9, 0.25);
  std::erase(log, "u:update");
  EXPECT_EQ(log, (Log{"u:start", "early@1", "inner@2", "early@2", "inner@3", "inner@5", "long@8"}));
  EXPECT_EQ(taken, 1);
}

TEST_F(TaskTest, StopDestroysTheFrameAtOnceAndIsHarmlessTwice) {
  ObjectRef owner = world.create("owner").ref();
  TaskHandle h = world.startTask(owner, forever(Counted(&deaths), &taken));
  run(2, 0.25);
  ASSERT_EQ(taken, 3);
  EXPECT_EQ(deaths, 0);

  world.stopTask(h);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(world.taskRunning(h));
  world.stopTask(h);
  world.stopTask(TaskHandle{});
  run(2, 0.25);
  EXPECT_EQ(taken, 3);
  EXPECT_EQ(deaths, 1);
}

TEST_F(TaskTest, AStaleHandleDoesNotStopTheTaskThatReusedItsSlot) {
  ObjectRef owner = world.create("owner").ref();
  TaskHandle finished = world.startTask(owner, steps(&world, &log, "short", {kNext}));
  world.frame(0.25);
  EXPECT_FALSE(world.taskRunning(finished));

  TaskHandle next = world.startTask(owner, forever(Counted(&deaths), &taken));
  ASSERT_EQ(next.index(), finished.index()) << "the slot should be reused for this test to bite";
  world.stopTask(finished);
  EXPECT_TRUE(world.taskRunning(next));
  EXPECT_EQ(deaths, 0);
}

TEST_F(TaskTest, ATaskThatEndsInItsFirstStepOrHasNoOwnerGivesANoneHandle) {
  ObjectRef owner = world.create("owner").ref();
  EXPECT_FALSE(world.startTask(owner, steps(&world, &log, "instant", {})));
  EXPECT_EQ(log, (Log{"instant@0"}));

  ObjectRef gone = world.create("gone").ref();
  world.destroy(gone);
  world.frame(0.25);
  EXPECT_FALSE(world.startTask(gone, forever(Counted(&deaths), &taken)));
  EXPECT_EQ(taken, 0);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(world.scheduler().liveCount(), 0u);
}

TEST_F(TaskTest, TaskOwnsItsFrameAndMoveAssignmentDestroysTheOldOneFirst) {
  {
    Task t = forever(Counted(&deaths), &taken);
    t = forever(Counted(&deaths), &taken);
    EXPECT_EQ(deaths, 1);
    Task moved = std::move(t);
    EXPECT_FALSE(t.valid());
    EXPECT_EQ(deaths, 1);
  }
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(taken, 0);  // never started, never stepped
}

TEST_F(TaskTest, AStoppedTaskDueInTheSameFrameDoesNotRun) {
  ObjectRef owner = world.create("owner").ref();
  TaskHandle victim;
  world.startTask(owner, after(1.0, [&] {
                    log.push_back("a");
                    world.stopTask(victim);
                    EXPECT_EQ(deaths, 1);  // the stopped frame is gone at once
                    // A task started now may take the victim's slot; it must not run again here.
                    world.startTask(owner, steps(&world, &log, "c", {kNext}));
                  }));
  victim = world.startTask(owner, waitThenLog(Counted(&deaths), &log, "b", 1.0));
  run(4, 0.25);
  EXPECT_EQ(log, (Log{"a", "c@4"}));
  EXPECT_FALSE(world.taskRunning(victim));
  world.frame(0.25);
  EXPECT_EQ(log, (Log{"a", "c@4", "c@5"}));
}

TEST_F(TaskTest, StoppingAnAlreadyResumedTaskLaterInTheFrameIsHarmless) {
  ObjectRef owner = world.create("owner").ref();
  TaskHandle first = world.startTask(owner, after(1.0, [&] { log.push_back("a"); }));
  world.startTask(owner, after(1.0, [&] {
                    log.push_back("b");
                    world.stopTask(first);
                  }));
  run(4, 0.25);
  EXPECT_EQ(log, (Log{"a", "b"}));
}

Task selfStopping(Counted held, World* w, TaskHandle* self, Log* log) {
  (void)held;
  co_await NextFrame{};
  w->stopTask(*self);
  log->push_back(w->taskRunning(*self) ? "still running" : "stopped");
  co_await NextFrame{};
  log->push_back("never");
}

TEST_F(TaskTest, ATaskStoppingItselfEndsWhenItsStepReturns) {
  TaskHandle self;
  self = world.startTask(world.create("owner").ref(),
                         selfStopping(Counted(&deaths), &world, &self, &log));
  world.frame(0.25);
  EXPECT_EQ(log, (Log{"stopped"}));
  EXPECT_EQ(deaths, 1);
  run(3, 0.25);
  EXPECT_EQ(log, (Log{"stopped"}));
  EXPECT_EQ(world.scheduler().liveCount(), 0u);
}

TEST_F(TaskTest, TasksEndWithTheirObjectItsParentOrTheScene) {
  GameObject& parent = world.create("parent");
  GameObject& child = world.create("child", parent.ref());
  GameObject& alone = world.create("alone");
  GameObject& kept = world.create("kept");
  world.keepAlive(kept.ref());
  TaskHandle onChild = world.startTask(child.ref(), forever(Counted(&deaths), &taken));
  TaskHandle onAlone = world.startTask(alone.ref(), forever(Counted(&deaths), &taken));
  TaskHandle onKept = world.startTask(kept.ref(), forever(Counted(&deaths), &taken));
  world.registerScene("next", [](World&) {});

  world.destroy(parent.ref());
  world.frame(0.25);
  EXPECT_FALSE(world.taskRunning(onChild));
  EXPECT_EQ(deaths, 1);

  world.loadSceneNow("next");
  EXPECT_FALSE(world.taskRunning(onAlone));
  EXPECT_EQ(deaths, 2);
  EXPECT_TRUE(world.taskRunning(onKept));
  int before = taken;
  world.frame(0.25);
  EXPECT_EQ(taken, before + 1);  // only the kept object's task still steps
}

TEST(TaskLifetime, TasksEndWithTheWorld) {
  tgtest::TempDir folder{tgtest::TempDir::forTest("platform")};
  int deaths = 0;
  int taken = 0;
  {
    HeadlessServices services{folder.path()};
    World world{services};
    GameObject& owner = world.create("owner");
    world.create("child", owner.ref());
    world.startTask(owner.ref(), forever(Counted(&deaths), &taken));
    world.startTask(owner.child(0), forever(Counted(&deaths), &taken));
    world.frame(0.25);
  }
  EXPECT_EQ(deaths, 2);
}

TEST(TaskLifetime, HandlesFromAnEarlierWorldNeverReachANewOne) {
  tgtest::TempDir folder{tgtest::TempDir::forTest("platform")};
  int deaths = 0;
  int taken = 0;
  TaskHandle old;
  {
    HeadlessServices services{folder.path()};
    World first{services};
    old = first.startTask(first.create("owner").ref(), forever(Counted(&deaths), &taken));
  }
  HeadlessServices services{folder.path()};
  World second{services};
  TaskHandle fresh =
      second.startTask(second.create("owner").ref(), forever(Counted(&deaths), &taken));
  ASSERT_EQ(fresh.index(), old.index());
  EXPECT_FALSE(second.taskRunning(old));
  second.stopTask(old);
  EXPECT_TRUE(second.taskRunning(fresh));
  EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace tg::test
