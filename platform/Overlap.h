#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Types.h"

namespace tg {

class World;

// A round 2D area. A trigger reports the areas it begins to overlap to the components of its own
// object (OnTriggerEnter); a plain area is only found by triggers.
class TriggerArea : public ComponentOf<TriggerArea> {
 public:
  explicit TriggerArea(float r = 0, bool trigger = false) : radius(r), isTrigger(trigger) {}
  // A copy has no sweep history: it is first seen where it is placed, not where the original was.
  TriggerArea(const TriggerArea& o) : ComponentOf(o), radius(o.radius), isTrigger(o.isTrigger) {}
  Watched<float> radius;
  Watched<bool> isTrigger;
  // The area was put down where it stands rather than moved there: the next overlap test starts
  // from here and sweeps nothing on the way.
  void resetSweep() {
    tracked = false;
    ++watchedChanges;
  }

 private:
  friend class OverlapDetector;
  friend class GameObject;
  // True when the last test saw the area as it stands now: where it was then and unchanged since.
  bool settled(Vec2 now, uint64_t lastRun) const {
    return testedIn == lastRun && tracked && last == now && radius == testedRadius &&
           isTrigger == testedTrigger;
  }
  // True when nothing that decides whether the area is tested has changed since the last test.
  bool unchangedSinceTest() const {
    return enabled == testedEnabled && tracked == testedTracked && radius == testedRadius &&
           isTrigger == testedTrigger;
  }
  bool tracked = false;
  // In the world's list of areas moved since the last test.
  bool listedMoved = false;
  // The area's place in the detector's list of its kind, when it was last put there.
  uint32_t entry = 0;
  Vec2 last;
  // The area's object, and the world's count of place changes just after it last moved.
  ObjectRef self;
  uint64_t movedAt = 0;
  // What the last test saw of this area, and the number of the last test that included it.
  uint64_t testedIn = 0;
  float testedRadius = 0;
  bool testedTrigger = false;
  bool testedEnabled = false;
  bool testedTracked = false;
};

// The overlap phase: each trigger is tested along the segment that it and the other area moved
// since the last frame (a swept test, so no jump is missed at any frame rate). An overlap begins
// when the sweep touches and the two did not overlap at the end of the frame before. When several
// begin for one trigger in one frame, the area drawn on top is reported first.
//
// Work is skipped where it could not find anything: a frame in which nothing was shown, hidden,
// created, destroyed or moved, and no area changed, tests nothing; otherwise only the pairs in
// which an area moved or changed since the last test are tested again, since a pair of areas that
// both stand as they stood then is still exactly as touching as it was found. While nothing was
// shown, hidden, created, destroyed or given a new parent, and nothing above an area moved, an
// area whose own object did not move stands where the last test saw it. A shown change that
// leaves the same areas tested, each where it stood, keeps the last test's lists as they are.
class OverlapDetector {
 public:
  void run(World& world);

  // Smallest distance between two points that move in a straight line over the same interval.
  static float sweptDistance(Vec2 aFrom, Vec2 aTo, Vec2 bFrom, Vec2 bTo);

 private:
  struct Pair {
    ObjectRef trigger;
    ObjectRef other;
  };
  struct Entry {
    TriggerArea* area;
    ObjectRef object;
    Vec2 from;
    Vec2 to;
    bool settled;
    // The box around the way from `from` to `to`: its lowest and highest corner, not numbers
    // when a place is not one, so that such a box is never found apart.
    Vec2 lo;
    Vec2 hi;
    // The number of the refresh of places that last placed the entry along a new way.
    uint64_t placedIn;
    // Standing at `p`: the way from there to the same place.
    void rest(Vec2 p) {
      from = to = p;
      lo = hi = p == p ? p : Vec2{std::nanf(""), std::nanf("")};
    }
    void place(Vec2 f, Vec2 t) {
      span(f, t);
      if (!(f == f) || !(t == t)) lo = hi = {std::nanf(""), std::nanf("")};
    }
    // Moved on from where the last test left it to `p`, in refresh number `refresh`.
    void goOnTo(Vec2 p, uint64_t refresh) {
      place(to, p);
      settled = from == to;
      placedIn = refresh;
    }
    // The way from `f` to `t` and the box around it, as numbers.
    void span(Vec2 f, Vec2 t) {
      from = f;
      to = t;
      lo = {std::min(f.x, t.x), std::min(f.y, t.y)};
      hi = {std::max(f.x, t.x), std::max(f.y, t.y)};
    }
  };
  // The plain entries that a moving trigger may come within reach of while its way stays inside
  // the box from `lo` to `hi`: those that rested near that box when it was drawn, in list order.
  // They stay the ones until a plain area comes to rest anew or the lists are made again.
  struct Near {
    Vec2 lo;
    Vec2 hi;
    uint64_t rests = 0;
    std::vector<uint32_t> entries;
  };
  // True when the box from `lo` to `hi` and the box around the way of `a` lie more than `most`
  // apart on an axis.
  static bool boxesApart(Vec2 lo, Vec2 hi, const Entry& a, float most);
  static bool boxesApart(const Entry& t, const Entry& a, float most) {
    return boxesApart(t.lo, t.hi, a, most);
  }
  // The kept near entries of trigger entry `i`, drawn again around its way when that way has left
  // their box or they are out of date; nullptr when its way is no box of numbers.
  const Near* nearOf(uint32_t i, float most);
  // True when the near entries kept for trigger entry `i` hold for its way now.
  bool keptNear(uint32_t i) const;
  // True when the record holds the pair of trigger entry `t` and plain entry `a` as touching.
  bool isRecorded(const Entry& t, const Entry& a) const;
  // Tests the pair of trigger entry `t` and plain entry `a` whose boxes are not found apart,
  // records whether they touch and lists `a` in begun_ when they begin to; `recorded` tells
  // whether the record holds a pair of `t`.
  void meet(const Entry& t, const Entry& a, bool& recorded);
  // True when trigger entry `i` surely begins and ends no overlap in this test: no pair is
  // recorded, and every plain entry that it would meet (those that move, and for a moving trigger
  // the resting ones kept as near its way) lies a box apart from it.
  bool meetsNothing(uint32_t i, bool mayKeep) const;
  // Tests trigger entry `i` against every plain entry it may meet, in the order of their list.
  void meetAll(uint32_t i, bool mayKeep);
  // True when every area is unchanged since the last test, though some watched field changed.
  static bool areasUnchanged(const World& world);
  // The whole test, when the frame is neither one without a change nor one passed in a clear box:
  // kept out of run, so that those frames, the most of them, cost only their own checks.
  [[gnu::noinline]] void testAll(World& world);
  // The entry of an area that moved since the last test saw it, or nullptr when the area has no
  // entry (it is not tested) or its move came before that test.
  Entry* movedEntryOf(const TriggerArea* a);
  // Notes the world's counts as this test leaves them; a test that ran a handler keeps none.
  void noteSeen(const World& world, bool handled);
  // While one area alone moves and nothing else about the areas changes, a box around its way
  // that lies apart from every area of the other kind: a way inside it meets none of them.
  struct Clear {
    TriggerArea* area = nullptr;  // none: no box kept
    // The area's entry, its position in its list, and the list of moving entries of its kind.
    Entry* entry = nullptr;
    uint32_t index = 0;
    std::vector<uint32_t>* moving = nullptr;
    Vec2 lo;
    Vec2 hi;
    // The area is a plain one: while it moves, it may come to rest where no near entries know.
    bool plain = false;
  };
  // True when the areas' places are refreshed and the test is done: the one area that moved is
  // the one of the kept box and its way stays inside it, so nothing begins or ends. Asked only
  // when the areas are the ones of the last test and one alone is listed as moved.
  [[gnu::always_inline]] inline bool passedClear(World& world);
  // The frame in which one area alone moved: passed in its clear box, or tested in full. Kept out
  // of run, so that a frame without a change saves nothing for it.
  [[gnu::noinline]] void passOrTest(World& world);
  // True when the test is done for a frame in which something was shown or hidden or moved, but
  // no area changed and none was shown or hidden: no area moved, or the one that did stays inside
  // its kept box. Asked only when the areas are the ones of the last test.
  [[gnu::always_inline]] inline bool keptStill(World& world);
  // Such a frame: passed, or tested in full. Kept out of run, like passOrTest.
  [[gnu::noinline]] void stillOrTest(World& world);
  // Finishes what the frames passed in the clear box left undone: the box around the entry's way,
  // and the list of moving entries, which holds the entry alone unless it stood still.
  void finishPassed();
  // Keeps a box for the one moving entry, when the test just done found it alone on its way and
  // apart from every area it may meet.
  void drawClear();
  // True when no watched field changed since the count of watched changes was noted, but for the
  // shown changes, which count there too; and every radius is a number.
  bool watchedSame(const World& world) const;
  // Notes the counts of watched and shown changes, when every area is as the last test saw it.
  void noteWatched(const World& world);
  // True when the last test's areas are exactly the ones to test now, of the same size and kind,
  // each tracked, in the same order: only their places need reading.
  bool sameAreas(const World& world) const;
  // True when, though something was shown or hidden since the last test, that test's entries
  // still hold: the same areas are tested, unchanged and in the same order, and each stands where
  // that test left it unless its own object moved.
  bool sameAfterShown(const World& world) const;
  // Puts the listed entries that were not placed anew in this refresh down where the last test
  // left them, and keeps listed only those that still move (or whose place is not a number).
  void keepMoving(std::vector<Entry>& list, std::vector<uint32_t>& moving) const;
  // Refreshes the kept lists of areas to test with where each stands now: the entries that moved
  // in the last test are put down where it left them, and those of the areas in moved_ are read
  // again; `movingTriggers_` and `movingPlain_` then list the entries not settled.
  void refreshPlaces();
  // Number of the last test, and the world's counts of changes as it saw them.
  uint64_t runs_ = 0;
  uint64_t seenShown_ = 0;
  uint64_t seenPlaces_ = 0;
  uint64_t seenMovesAboveAreas_ = 0;
  uint64_t seenWatched_ = 0;
  // The world's count of all shown changes when the count of watched changes was noted.
  uint64_t seenAllShown_ = 0;
  uint64_t seenLinks_ = 0;
  // False when an area's radius was not a number, which never compares as unchanged.
  bool radiiOrdinary_ = false;
  // The largest radius of the plain areas tested, while all are numbers; else not a number.
  float plainReach_ = 0;
  std::vector<Pair> touching_;
  // Kept between frames so that a frame allocates nothing.
  std::vector<Entry> triggers_, plain_;
  // The positions in those lists, in order, of the entries not settled: only pairs with one of
  // them are tested.
  std::vector<uint32_t> movingTriggers_, movingPlain_;
  // Counts the times the plain list was made again and the plain entries that moved and may have
  // come to rest since; the near entries of a trigger are kept for one count.
  uint64_t plainRests_ = 1;
  // Counts the refreshes of places.
  uint64_t refreshes_ = 0;
  // By the position of each trigger in its list; kept between frames, like the lists.
  std::vector<Near> near_;
  // The plain entries that a trigger meets in this frame, when no kept list holds them.
  std::vector<uint32_t> meets_;
  // The areas that the world counted as moved since the last test.
  std::vector<TriggerArea*> moved_;
  std::vector<ObjectRef> begun_, order_;
  // The areas begun in one frame with their places in the drawing order, for sorting.
  struct Ranked {
    std::ptrdiff_t rank;
    ObjectRef object;
  };
  std::vector<Ranked> ranked_;
  Clear clear_;
};

}  // namespace tg
