#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "Harness.h"

namespace tg::test {
namespace {

constexpr float kStep = 180;  // distance between neighbouring board points
constexpr float kRadius = 40;

Vec2 point(float col, float row) {
  return {col * kStep, row * kStep};
}

// Moves its object the way pieces glide: a share of the remaining way that grows with dt.
class Glide : public ComponentOf<Glide> {
 public:
  explicit Glide(Vec2 d) : dest(d) {}
  Vec2 dest;
  void Update() override {
    float k = std::min(1.0f, 5.0f * static_cast<float>(world().deltaTime()));
    GameObject& o = gameObject();
    Vec2 cur = o.position();
    o.setPosition(cur + (dest - cur) * k);
  }
};

class OverlapTest : public WorldTest {
 protected:
  // A trigger logs what it begins to overlap; a plain area is only found.
  GameObject& piece(const std::string& name, Vec2 at, bool trigger, ObjectRef parent = {}) {
    GameObject& o = world.create(name, parent);
    o.setPosition(at);
    o.add<TriggerArea>(kRadius, trigger);
    if (trigger) o.add<Recorder>(name, &log);
    return o;
  }
  Log enters() const {
    Log out;
    std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                 [](const std::string& e) { return e.find(":enter(") != std::string::npos; });
    return out;
  }
};

// Names a case of a table run at several frame durations: its label and its frames a second.
const auto caseAtRate = [](const auto& info) {
  return std::string(std::get<0>(info.param).label) + "_at_" +
         std::to_string(static_cast<int>(1 / std::get<1>(info.param) + 0.5)) + "fps";
};

struct GlideCase {
  const char* label;
  Vec2 triggerFrom, triggerTo;
  Vec2 areaFrom, areaTo;
  bool reported;
};

class GlideSweep : public OverlapTest,
                   public ::testing::WithParamInterface<std::tuple<GlideCase, double>> {};

TEST_P(GlideSweep, ReportsAnOverlapOnlyWhenThePiecesMeetOnTheWay) {
  auto [c, dt] = GetParam();
  GameObject& tiger = piece("tiger", c.triggerFrom, true);
  GameObject& goat = piece("goat", c.areaFrom, false);
  world.frame(dt);  // both are seen standing first
  tiger.add<Glide>(c.triggerTo);
  goat.add<Glide>(c.areaTo);
  while (world.time() < 3) world.frame(dt);
  EXPECT_EQ(enters(), c.reported ? Log{"tiger:enter(goat)"} : Log{});
}

INSTANTIATE_TEST_SUITE_P(
    BoardMoves, GlideSweep,
    ::testing::Combine(::testing::Values(GlideCase{"tiger_jumps_over_goat", point(0, 0),
                                                   point(2, 0), point(1, 0), point(1, 0), true},
                                         GlideCase{"tiger_jumps_diagonally", point(0, 0),
                                                   point(2, 2), point(1, 1), point(1, 1), true},
                                         GlideCase{"tiger_steps_diagonally_past_goat", point(0, 0),
                                                   point(1, 1), point(1, 0), point(1, 0), false},
                                         GlideCase{"goat_steps_past_standing_tiger", point(0, 1),
                                                   point(0, 1), point(1, 0), point(1, 1), false},
                                         GlideCase{"goat_glides_across_standing_tiger", point(1, 1),
                                                   point(1, 1), point(0, 1), point(2, 1), true},
                                         GlideCase{"head_on", point(0, 0), point(2, 0), point(2, 0),
                                                   point(0, 0), true},
                                         GlideCase{"paths_cross_at_different_times", point(0, 0),
                                                   point(2, 0), point(1, 0), point(1, 2), false}),
                       ::testing::Values(1.0 / 4, 1.0 / 30, 1.0 / 60, 1.0 / 240)),
    caseAtRate);

// Each run builds its own world, so the whole board starts unseen.
TEST(OverlapJump, ReportsOnlyTheGoatJumpedNotItsNeighbours) {
  for (auto [to, jumped] : {std::pair{point(2, 0), "g10"}, std::pair{point(2, 2), "g11"}}) {
    for (double dt : {1.0 / 4, 1.0 / 240}) {
      SCOPED_TRACE(std::string(jumped) + " at dt " + std::to_string(dt));
      tgtest::TempDir folder{tgtest::TempDir::forTest("platform")};
      HeadlessServices s{folder.path()};
      Log enters;
      {
        World w{s};
        GameObject& tiger = w.create("tiger");
        tiger.add<TriggerArea>(kRadius, true);
        tiger.add<Recorder>("tiger", &enters);
        for (int col = 0; col < 3; ++col)
          for (int row = 0; row < 3; ++row) {
            if (point(col, row) == point(0, 0) || point(col, row) == to) continue;
            GameObject& g = w.create("g" + std::to_string(col) + std::to_string(row));
            g.setPosition(point(col, row));
            g.add<TriggerArea>(kRadius);
          }
        w.frame(dt);
        tiger.add<Glide>(to);
        while (w.time() < 3) w.frame(dt);
      }
      std::erase_if(enters, [](const std::string& e) { return e.find(":enter(") == e.npos; });
      EXPECT_EQ(enters, (Log{"tiger:enter(" + std::string(jumped) + ")"}));
    }
  }
}

// A piece put back where it stood (a move taken back) is not swept across the goats between;
// one moved there the same way in a single frame is.
TEST_F(OverlapTest, AnAreaPutDownAnewSweepsNothingOnItsWayThere) {
  for (bool putDown : {false, true}) {
    SCOPED_TRACE(putDown ? "put down anew" : "moved");
    log.clear();
    GameObject& tiger = piece("tiger", point(2, 0), true);
    GameObject& goat = piece("goat", point(1, 0), false);
    world.frame(0.25);
    tiger.setPosition(point(0, 0));
    if (putDown) tiger.get<TriggerArea>()->resetSweep();
    run(3, 0.25);
    EXPECT_EQ(enters(), putDown ? Log{} : Log{"tiger:enter(goat)"});
    world.destroy(tiger.ref());
    world.destroy(goat.ref());
    world.frame(0.25);
  }
}

TEST_F(OverlapTest, PiecesStandingOnNeighbouringPointsNeverOverlap) {
  piece("tiger", point(1, 1), true);
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row)
      if (col != 1 || row != 1) piece("goat", point(col, row), false);
  run(8, 1.0 / 4);
  run(240, 1.0 / 240);
  EXPECT_EQ(enters(), Log{});
}

// Areas of other sizes among the goats: each is met from as far as its own radius reaches, the
// largest as well as the small ones beside the way.
TEST_F(OverlapTest, APlainAreaIsMetFromAsFarAsItsOwnRadiusReaches) {
  GameObject& tiger = piece("tiger", point(0, 0), true);
  piece("small", point(1, -1), false);
  piece("big", point(1, 1), false).get<TriggerArea>()->radius = 150;
  piece("bigger_far", point(1, 3), false).get<TriggerArea>()->radius = 200;
  world.frame(1.0 / 60);
  tiger.add<Glide>(point(2, 0));
  run(180, 1.0 / 60);
  EXPECT_EQ(enters(), Log{"tiger:enter(big)"});
}

TEST_F(OverlapTest, AnOverlapIsReportedWhenItBeginsNotWhileItLasts) {
  GameObject& tiger = piece("tiger", point(0, 0), true);
  piece("goat", point(3, 0), false);
  world.frame(0.25);
  tiger.setPosition(point(3, 0) + Vec2{10, 0});
  run(10, 0.25);
  EXPECT_EQ(enters(), Log{"tiger:enter(goat)"});
  tiger.setPosition(point(3, 2));
  run(3, 0.25);
  tiger.setPosition(point(3, 0));
  run(3, 0.25);
  EXPECT_EQ(enters(), (Log{"tiger:enter(goat)", "tiger:enter(goat)"}));
}

// A tiger that stood on a goat parts from it without a way that passes near it: put down anew
// far away, or gone while the goat was hidden. The overlap has ended, and coming back to the goat
// begins a new one.
TEST_F(OverlapTest, AnOverlapEndsWhenThePiecesPartFarApart) {
  for (bool putDown : {true, false}) {
    SCOPED_TRACE(putDown ? "put down anew" : "left while the goat was hidden");
    log.clear();
    GameObject& tiger = piece("tiger", point(0, 0), true);
    GameObject& goat = piece("goat", point(0, 0), false);
    world.frame(0.25);
    ASSERT_EQ(enters(), Log{"tiger:enter(goat)"});
    if (putDown) {
      tiger.setPosition(point(3, 3));
      tiger.get<TriggerArea>()->resetSweep();
      world.frame(0.25);
    } else {
      goat.SetActive(false);
      world.frame(0.25);
      tiger.setPosition(point(3, 3));
      world.frame(0.25);
      goat.SetActive(true);
    }
    run(3, 0.25);
    tiger.setPosition(point(0, 0));
    run(3, 0.25);
    EXPECT_EQ(enters(), (Log{"tiger:enter(goat)", "tiger:enter(goat)"}));
    world.destroy(tiger.ref());
    world.destroy(goat.ref());
    world.frame(0.25);
  }
}

TEST_F(OverlapTest, WhenSeveralBeginInOneFrameThePieceDrawnOnTopComesFirst) {
  // Roots are drawn in creation order: the later one is on top.
  GameObject& tiger = piece("tiger", point(0, 0), true);
  piece("low", point(2, 0), false);
  piece("high", point(2, 0) + Vec2{5, 0}, false);
  // A child is drawn with its parent, below a root made before it.
  GameObject& layer = world.create("layer");
  piece("top", point(0, 2), false);
  piece("under", point(0, 2), false, layer.ref());
  world.frame(0.25);

  tiger.setPosition(point(2, 0));
  world.frame(0.25);
  EXPECT_EQ(enters(), (Log{"tiger:enter(high)", "tiger:enter(low)"}));
  log.clear();
  tiger.setPosition(point(0, 2));
  world.frame(0.25);
  EXPECT_EQ(enters(), (Log{"tiger:enter(top)", "tiger:enter(under)"}));
}

TEST_F(OverlapTest, ACopyOfASeenPieceStartsWhereItIsPlaced) {
  piece("tiger", point(1, 0), true);
  GameObject& goat = piece("goat", point(0, 0), false);
  run(2, 0.25);
  GameObject& copy = world.instantiate(goat);
  copy.setPosition(point(2, 0));  // not a move across the tiger: the copy was never elsewhere
  run(2, 0.25);
  EXPECT_EQ(enters(), Log{});
}

// Moves its object at a steady speed, in units a second, until it stands at `dest`.
class Walk : public ComponentOf<Walk> {
 public:
  Walk(Vec2 d, float s) : dest(d), speed(s) {}
  Vec2 dest;
  float speed;
  void Update() override {
    GameObject& o = gameObject();
    const Vec2 left = dest - o.position();
    const float way = std::sqrt(dot(left, left));
    const float step = speed * static_cast<float>(world().deltaTime());
    o.setPosition(way <= step ? dest : o.position() + left * (step / way));
  }
};

// A tiger walks slowly along a row while a goat is put down beside its way, or taken from it,
// a little ahead of the tiger: the tiger meets the goat only where the goat stands when it
// passes, whichever goats it found near its way before.
struct GoatPutAside {
  const char* label;
  Vec2 goatFrom, goatTo;
  bool reported;
};

class GoatBesideAWalk : public OverlapTest,
                        public ::testing::WithParamInterface<std::tuple<GoatPutAside, double>> {};

TEST_P(GoatBesideAWalk, TheTigerMeetsTheGoatWhereItStandsWhenItPasses) {
  auto [c, dt] = GetParam();
  GameObject& tiger = piece("tiger", {0, 0}, true);
  GameObject& goat = piece("goat", c.goatFrom, false);
  tiger.add<Walk>(Vec2{900, 0}, 60.0f);
  while (world.time() < 1.5) world.frame(dt);
  // The tiger stands near x = 90 now; the goat is moved in one frame, never near the tiger, and
  // stands where the tiger comes within reach of it a second later.
  goat.setPosition(c.goatTo);
  const Log expected = c.reported ? Log{"tiger:enter(goat)"} : Log{};
  // Met as the tiger comes within reach (near x = 120), and once.
  while (world.time() < 2.25) world.frame(dt);
  EXPECT_EQ(enters(), expected) << "by the time the tiger stands near x = 135";
  while (world.time() < 20) world.frame(dt);
  EXPECT_EQ(enters(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GoatBesideAWalk,
    ::testing::Combine(
        ::testing::Values(GoatPutAside{"put_in_the_way", {200, 600}, {200, 0}, true},
                          GoatPutAside{"taken_from_the_way", {200, 0}, {200, 600}, false},
                          GoatPutAside{"moved_along_the_way", {700, 0}, {200, 0}, true}),
        ::testing::Values(1.0 / 30, 1.0 / 60, 1.0 / 240)),
    caseAtRate);

// Frames in which nothing moves test nothing again; each change here is made after such frames,
// with nothing else moving, and must still be seen by the next test.
struct StillChange {
  const char* label;
  // Turns the tiger on the goat into a pair that does not overlap yet; gives the object to change.
  std::function<GameObject&(World&, GameObject& tiger, GameObject& goat)> before;
  std::function<void(GameObject& changed)> change;
};

class OverlapAfterStillFrames : public OverlapTest,
                                public ::testing::WithParamInterface<StillChange> {};

TEST_P(OverlapAfterStillFrames, AChangeWithNothingMovingIsStillSeen) {
  const StillChange& c = GetParam();
  GameObject& tiger = piece("tiger", point(0, 0), true);
  GameObject& goat = piece("goat", point(0, 0), false);
  GameObject& changed = c.before(world, tiger, goat);
  run(6, 0.25);
  ASSERT_EQ(enters(), Log{}) << "before the change";
  c.change(changed);
  run(2, 0.25);
  EXPECT_EQ(enters(), Log{"tiger:enter(goat)"});
}

// Moves its object a unit each frame, so that no frame is one in which nothing moved.
class Wander : public ComponentOf<Wander> {
 public:
  void Update() override { gameObject().setPosition(gameObject().position() + Vec2{1, 0}); }
};

// The same changes made while a piece far away keeps moving: every frame tests again, and the
// areas that did not move must not be taken as unchanged.
TEST_P(OverlapAfterStillFrames, AChangeWhileAnotherPieceMovesIsStillSeen) {
  const StillChange& c = GetParam();
  GameObject& tiger = piece("tiger", point(0, 0), true);
  GameObject& goat = piece("goat", point(0, 0), false);
  GameObject& changed = c.before(world, tiger, goat);
  piece("wanderer", point(9, 9), false).add<Wander>();
  run(6, 0.25);
  ASSERT_EQ(enters(), Log{}) << "before the change";
  c.change(changed);
  run(2, 0.25);
  EXPECT_EQ(enters(), Log{"tiger:enter(goat)"});
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OverlapAfterStillFrames,
    ::testing::Values(StillChange{"area_grows",
                                  [](World&, GameObject&, GameObject& g) -> GameObject& {
                                    g.setPosition(point(2, 0));
                                    return g;
                                  },
                                  [](GameObject& g) { g.get<TriggerArea>()->radius = 400; }},
                      StillChange{"area_enabled",
                                  [](World&, GameObject&, GameObject& g) -> GameObject& {
                                    g.get<TriggerArea>()->enabled = false;
                                    return g;
                                  },
                                  [](GameObject& g) { g.get<TriggerArea>()->enabled = true; }},
                      StillChange{"area_becomes_a_trigger",
                                  [](World&, GameObject& t, GameObject&) -> GameObject& {
                                    t.get<TriggerArea>()->isTrigger = false;
                                    return t;
                                  },
                                  [](GameObject& t) { t.get<TriggerArea>()->isTrigger = true; }},
                      StillChange{"piece_shown",
                                  [](World&, GameObject&, GameObject& g) -> GameObject& {
                                    g.SetActive(false);
                                    return g;
                                  },
                                  [](GameObject& g) { g.SetActive(true); }},
                      StillChange{"parent_shown",
                                  [](World& w, GameObject&, GameObject& g) -> GameObject& {
                                    GameObject& layer = w.create("layer");
                                    g.setParent(layer.ref());
                                    layer.SetActive(false);
                                    return layer;
                                  },
                                  [](GameObject& layer) { layer.SetActive(true); }},
                      StillChange{"grandparent_shown",
                                  [](World& w, GameObject&, GameObject& g) -> GameObject& {
                                    GameObject& outer = w.create("outer");
                                    GameObject& inner = w.create("inner", outer.ref());
                                    g.setParent(inner.ref());
                                    outer.SetActive(false);
                                    return outer;
                                  },
                                  [](GameObject& outer) { outer.SetActive(true); }},
                      StillChange{"parent_moves",
                                  [](World& w, GameObject&, GameObject& g) -> GameObject& {
                                    GameObject& layer = w.create("layer");
                                    g.setParent(layer.ref());
                                    layer.setPosition(point(0, 3));
                                    return layer;
                                  },
                                  [](GameObject& layer) { layer.setPosition(point(0, 0)); }},
                      StillChange{"grandparent_moves",
                                  [](World& w, GameObject&, GameObject& g) -> GameObject& {
                                    GameObject& outer = w.create("outer");
                                    GameObject& inner = w.create("inner", outer.ref());
                                    g.setParent(inner.ref());
                                    outer.setPosition(point(3, 0));
                                    return outer;
                                  },
                                  [](GameObject& outer) { outer.setPosition(point(0, 0)); }}),
    [](const auto& info) { return std::string(info.param.label); });

// Shows its target when hidden and hides it when shown, every frame: each frame has a shown change.
class Blink : public ComponentOf<Blink> {
 public:
  explicit Blink(ObjectRef t) : target(t) {}
  ObjectRef target;
  void Update() override {
    if (GameObject* o = target.get()) o->SetActive(!o->activeSelf());
  }
};

// A tiger walks along a row towards a goat while a mark without an area blinks beside its way, so
// that something is shown or hidden in every frame; halfway, before the tiger reaches the goat,
// the goat is changed (or not), and a spare goat far from the way with it. The tiger meets the goat
// only as it stands when the tiger passes.
struct ChangeWhileBlinking {
  const char* label;
  Vec2 goatFrom;
  bool goatShownAtFirst;
  std::function<void(GameObject& goat, GameObject& spare)> change;
  bool reported;
};

class BlinkingBesideAWalk
    : public OverlapTest,
      public ::testing::WithParamInterface<std::tuple<ChangeWhileBlinking, double>> {};

TEST_P(BlinkingBesideAWalk, TheTigerMeetsTheGoatAsItStandsWhenItPasses) {
  auto [c, dt] = GetParam();
  GameObject& tiger = piece("tiger", {0, 0}, true);
  GameObject& goat = piece("goat", c.goatFrom, false);
  GameObject& spare = piece("spare", {300, -600}, false);
  GameObject& mark = world.create("mark");
  mark.setPosition({300, 300});
  world.create("blinker").add<Blink>(mark.ref());
  world.frame(dt);  // every piece is seen where it stands first
  goat.SetActive(c.goatShownAtFirst);
  tiger.add<Walk>(Vec2{900, 0}, 300.0f);
  while (world.time() < 0.75) world.frame(dt);
  c.change(goat, spare);  // the tiger stands near x = 225, out of reach of the goat
  while (world.time() < 4) world.frame(dt);
  EXPECT_EQ(enters(), c.reported ? Log{"tiger:enter(goat)"} : Log{});
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BlinkingBesideAWalk,
    ::testing::Combine(
        ::testing::Values(
            ChangeWhileBlinking{"nothing", {600, 0}, true, [](GameObject&, GameObject&) {}, true},
            ChangeWhileBlinking{"goat_hidden",
                                {600, 0},
                                true,
                                [](GameObject& g, GameObject&) { g.SetActive(false); },
                                false},
            ChangeWhileBlinking{"goat_shown",
                                {600, 0},
                                false,
                                [](GameObject& g, GameObject&) { g.SetActive(true); },
                                true},
            ChangeWhileBlinking{"goat_moved_out_of_the_way",
                                {600, 0},
                                true,
                                [](GameObject& g, GameObject&) {
                                  g.setPosition({600, 600});
                                },
                                false},
            ChangeWhileBlinking{"goat_moved_into_the_way",
                                {600, 600},
                                true,
                                [](GameObject& g, GameObject&) {
                                  g.setPosition({600, 0});
                                },
                                true},
            ChangeWhileBlinking{"goat_shown_as_another_is_hidden",
                                {600, 0},
                                false,
                                [](GameObject& g, GameObject& spare) {
                                  g.SetActive(true);
                                  spare.SetActive(false);
                                },
                                true}),
        ::testing::Values(1.0 / 4, 1.0 / 60)),
    caseAtRate);

// Once armed, moves its object a unit aside and back within one frame: a move that ends where it
// began.
class Nudge : public ComponentOf<Nudge> {
 public:
  void Update() override {
    if (!armed) return;
    GameObject& o = gameObject();
    const Vec2 at = o.position();
    o.setPosition(at + Vec2{1, 0});
    o.setPosition(at);
    armed = false;
  }
  bool armed = false;
};

// A tiger walks a little and rests; a goat far from it is then put down near its way in one
// frame, and nudged and put back in the next, so that it moves alone in those frames; the tiger
// then walks on over the same stretch it looked along before. It meets the goat where the goat
// rests now, not where it stood when the tiger first looked.
struct GoatPutNear {
  const char* label;
  Vec2 goatTo;
  bool reported;
};

class GoatPutNearARestingTiger : public OverlapTest,
                                 public ::testing::WithParamInterface<GoatPutNear> {};

TEST_P(GoatPutNearARestingTiger, TheTigerMeetsTheGoatWhereItRestsNow) {
  const GoatPutNear& c = GetParam();
  const double dt = 1.0 / 60;
  GameObject& tiger = piece("tiger", {0, 0}, true);
  GameObject& goat = piece("goat", {300, 600}, false);
  Walk& walk = tiger.add<Walk>(Vec2{40, 0}, 60.0f);
  Nudge& nudge = goat.add<Nudge>();
  while (world.time() < 1.5) world.frame(dt);
  goat.setPosition(c.goatTo);  // out of reach of the resting tiger
  world.frame(dt);
  nudge.armed = true;
  run(3, dt);
  ASSERT_EQ(enters(), Log{}) << "before the tiger walks on";
  walk.dest = {80, 0};
  while (world.time() < 3.5) world.frame(dt);
  EXPECT_EQ(enters(), c.reported ? Log{"tiger:enter(goat)"} : Log{});
}

INSTANTIATE_TEST_SUITE_P(Places, GoatPutNearARestingTiger,
                         ::testing::Values(GoatPutNear{"in_the_way", {150, 0}, true},
                                           GoatPutNear{"beside_the_way", {150, 120}, false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tg::test
