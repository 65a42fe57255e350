#include "platform/Overlap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "platform/World.h"

namespace tg {

float OverlapDetector::sweptDistance(Vec2 aFrom, Vec2 aTo, Vec2 bFrom, Vec2 bTo) {
  // In b's frame a moves from d0 to d1; the closest approach of that segment to the origin.
  Vec2 d0 = aFrom - bFrom;
  Vec2 d1 = aTo - bTo;
  Vec2 m = d1 - d0;
  float mm = dot(m, m);
  float t = mm > 0 ? std::clamp(-dot(d0, m) / mm, 0.0f, 1.0f) : 0.0f;
  Vec2 c = d0 + m * t;
  return std::sqrt(dot(c, c));
}

namespace {
// True when one of two areas moves from `d0` to `d1` relative to the other, and the box around
// that way stays clear of the square of side 2 * (reach + 1) around the other: the two never
// came within reach, and a unit to spare keeps that true after rounding.
bool farApart(Vec2 d0, Vec2 d1, float reach) {
  const float r = reach + 1;
  return std::min(d0.x, d1.x) > r || std::max(d0.x, d1.x) < -r || std::min(d0.y, d1.y) > r ||
         std::max(d0.y, d1.y) < -r;
}

}  // namespace

// The boxes around the ways of `t` and `a` lie more than `most` apart along an axis. With `most`
// no less than a pair's reach + 1, farApart holds for that pair as well: rounding keeps the order
// of differences, so each of the pair's own differences lies at least as far out as the boxes'.
// A `most` that is not a number finds nothing apart.
bool OverlapDetector::boxesApart(Vec2 lo, Vec2 hi, const Entry& a, float most) {
  return lo.x - a.hi.x > most || hi.x - a.lo.x < -most || lo.y - a.hi.y > most ||
         hi.y - a.lo.y < -most;
}

// A box that holds the trigger's way lies no farther from any area than the way itself (rounding
// keeps the order of differences), so an entry apart from the box is apart from the way: the
// entries near the box hold every resting one near the way. The box is drawn with room to spare
// around the way, so that a glide's next frames stay inside it.
bool OverlapDetector::keptNear(uint32_t i) const {
  if (i >= near_.size()) return false;
  const Entry& t = triggers_[i];
  const Near& n = near_[i];
  return n.rests == plainRests_ && t.lo.x >= n.lo.x && t.lo.y >= n.lo.y && t.hi.x <= n.hi.x &&
         t.hi.y <= n.hi.y;
}

const OverlapDetector::Near* OverlapDetector::nearOf(uint32_t i, float most) {
  if (keptNear(i)) return &near_[i];
  const Entry& t = triggers_[i];
  if (near_.size() <= i) near_.resize(i + 1);
  Near& n = near_[i];
  // Not numbers, the way is in no box (and `most` then finds nothing apart).
  if (!(t.lo == t.lo) || !(t.hi == t.hi) || !(most == most)) return nullptr;
  const float room = most;
  n.lo = {t.lo.x - room, t.lo.y - room};
  n.hi = {t.hi.x + room, t.hi.y + room};
  n.rests = plainRests_;
  n.entries.clear();
  for (uint32_t k = 0; k < plain_.size(); ++k)
    if (plain_[k].settled && !boxesApart(n.lo, n.hi, plain_[k], most)) n.entries.push_back(k);
  return &n;
}

bool OverlapDetector::areasUnchanged(const World& world) {
  for (const TriggerArea* a : world.areas())
    if (!a->unchangedSinceTest()) return false;
  return true;
}

bool OverlapDetector::watchedSame(const World& world) const {
  // Each shown change counts one watched change as well; any other one shows in the difference.
  return radiiOrdinary_ && watchedChanges - seenWatched_ == world.shownChanges() - seenAllShown_;
}

void OverlapDetector::noteWatched(const World& world) {
  seenWatched_ = watchedChanges;
  seenAllShown_ = world.shownChanges();
}

bool OverlapDetector::sameAreas(const World& world) const {
  // The last test handled no beginning (else its count of shown changes reads 0), so every area it
  // tested was marked as tested in it and tracked; nothing created, destroyed, shown or hidden
  // since that may touch an area, and no area's fields changed, so the same areas are tested now
  // in the same order.
  return runs_ > 0 && !world.objectsWithSeveralAreas() && world.areaShownChanges() == seenShown_ &&
         world.movesAboveAreas() == seenMovesAboveAreas_ && watchedSame(world);
}

bool OverlapDetector::sameAfterShown(const World& world) const {
  if (runs_ == 0 || seenShown_ == 0 || world.objectsWithSeveralAreas() || !radiiOrdinary_ ||
      world.movesAboveAreas() != seenMovesAboveAreas_)
    return false;
  // The areas tested now, in order, against the entries of the last test (which handled no
  // beginning, so each of its areas reads as tested in it). An area whose own object did not move
  // since must stand where that test left it; one that moved is read again with the others moved.
  // Without a new parent for any object since, no area stands elsewhere unless it or an object
  // above it moved, and those are counted.
  const bool linksKept = world.linkChanges_ == seenLinks_;
  size_t nextTrigger = 0, nextPlain = 0;
  for (const TriggerArea* a : world.areas()) {
    if (!a->unchangedSinceTest()) return false;
    const GameObject& o = a->gameObject();
    if (!a->enabled || !o.activeInHierarchy()) continue;
    const std::vector<Entry>& list = a->isTrigger ? triggers_ : plain_;
    size_t& next = a->isTrigger ? nextTrigger : nextPlain;
    if (next >= list.size() || list[next].area != a || a->testedIn != runs_) return false;
    ++next;
    if (!linksKept && a->movedAt <= seenPlaces_ && !(o.position() == a->last)) return false;
  }
  return nextTrigger == triggers_.size() && nextPlain == plain_.size();
}

void OverlapDetector::keepMoving(std::vector<Entry>& list, std::vector<uint32_t>& moving) const {
  size_t stay = 0;
  for (uint32_t i : moving) {
    Entry& e = list[i];
    if (e.placedIn != refreshes_) {
      e.rest(e.to);
      e.settled = e.from == e.to;
    }
    if (!e.settled) moving[stay++] = i;
  }
  moving.erase(moving.begin() + static_cast<std::ptrdiff_t>(stay), moving.end());
}

OverlapDetector::Entry* OverlapDetector::movedEntryOf(const TriggerArea* a) {
  std::vector<Entry>& list = a->isTrigger ? triggers_ : plain_;
  if (a->entry >= list.size() || list[a->entry].area != a || a->movedAt <= seenPlaces_)
    return nullptr;
  return &list[a->entry];
}

void OverlapDetector::noteSeen(const World& world, bool handled) {
  seenShown_ = handled ? 0 : world.areaShownChanges();
  seenPlaces_ = handled ? 0 : world.placeChanges();
  seenMovesAboveAreas_ = world.movesAboveAreas();
  seenLinks_ = world.linkChanges_;
}

void OverlapDetector::refreshPlaces() {
  // An entry settled in the last test went from where it stood to the same place; one that moved
  // then was left where it arrived, where its area was left too. Either stands there still unless
  // its object moved since. (A place that is not a number never compares equal, so such an entry
  // stays listed.)
  // A plain entry that moved may now rest elsewhere than any trigger's near entries know.
  if (!movingPlain_.empty()) ++plainRests_;
  ++refreshes_;
  for (TriggerArea* a : moved_) {
    Entry* moved = movedEntryOf(a);
    if (!moved) continue;
    Entry& e = *moved;
    const bool listed = !e.settled;
    e.goOnTo(a->gameObject().position(), refreshes_);
    if (!e.settled && !listed) (a->isTrigger ? movingTriggers_ : movingPlain_).push_back(a->entry);
  }
  keepMoving(triggers_, movingTriggers_);
  keepMoving(plain_, movingPlain_);
  // The pairs are tested in the order of the lists.
  if (movingTriggers_.size() > 1) std::sort(movingTriggers_.begin(), movingTriggers_.end());
  if (movingPlain_.size() > 1) std::sort(movingPlain_.begin(), movingPlain_.end());
}

bool OverlapDetector::isRecorded(const Entry& t, const Entry& a) const {
  return std::any_of(touching_.begin(), touching_.end(), [&](const Pair& p) {
    return p.trigger.sameTarget(t.object) && p.other.sameTarget(a.object);
  });
}

void OverlapDetector::meet(const Entry& t, const Entry& a, bool& recorded) {
  if (t.settled && a.settled) return;
  if (a.object.sameTarget(t.object)) return;
  float reach = t.area->radius + a.area->radius;
  const bool far = farApart(t.from - a.from, t.to - a.to, reach);
  if (far && !recorded) return;
  // Every pair left in the record is of live objects, so the same slot is the same object.
  auto same = [&](const Pair& p) {
    return p.trigger.sameTarget(t.object) && p.other.sameTarget(a.object);
  };
  bool was = std::any_of(touching_.begin(), touching_.end(), same);
  bool swept = false, still = false;
  if (!far) {
    swept = sweptDistance(t.from, t.to, a.from, a.to) < reach;
    Vec2 gap = t.to - a.to;
    still = std::sqrt(dot(gap, gap)) < reach;
  }
  if (swept && !was) begun_.push_back(a.object);
  if (still && !was) {
    touching_.push_back({t.object, a.object});
    recorded = true;
  }
  if (!still && was) std::erase_if(touching_, same);
}

inline bool OverlapDetector::meetsNothing(uint32_t i, bool mayKeep) const {
  const Entry& t = triggers_[i];
  if (t.settled && movingPlain_.empty()) return true;
  // A recorded pair may end; a moving trigger without kept near entries may meet any area.
  if (!touching_.empty() || (!t.settled && !(mayKeep && keptNear(i)))) return false;
  const float most = t.area->radius + plainReach_ + 1;
  auto apart = [&](uint32_t k) { return boxesApart(t, plain_[k], most); };
  return std::all_of(movingPlain_.begin(), movingPlain_.end(), apart) &&
         (t.settled || std::all_of(near_[i].entries.begin(), near_[i].entries.end(), apart));
}

void OverlapDetector::meetAll(uint32_t i, bool mayKeep) {
  const Entry& t = triggers_[i];
  // Whether the record holds a pair of this trigger: while it holds none, a pair that never
  // came within reach has nothing to do.
  bool recorded = std::any_of(touching_.begin(), touching_.end(),
                              [&](const Pair& p) { return p.trigger.sameTarget(t.object); });
  // No pair of this trigger reaches farther than this; see boxesApart.
  const float most = t.area->radius + plainReach_ + 1;
  // The pairs are met in the order of the plain list. While the record holds none of this
  // trigger, a moving one meets only the resting entries near its way, with those that move; a
  // pair recorded on the way meets only entries after it, which the boxes find apart as well.
  const Near* near = t.settled || recorded || !mayKeep ? nullptr : nearOf(i, most);
  const std::vector<uint32_t>* meets = &meets_;
  if (t.settled) {
    meets = &movingPlain_;
  } else if (near && movingPlain_.empty()) {
    meets = &near->entries;
  } else if (near) {
    const std::vector<uint32_t>& resting = near->entries;
    meets_.clear();
    size_t p = 0, q = 0;
    while (p < resting.size() || q < movingPlain_.size()) {
      if (q == movingPlain_.size() || (p < resting.size() && resting[p] < movingPlain_[q])) {
        // One that moves since is met among those that move.
        if (plain_[resting[p]].settled) meets_.push_back(resting[p]);
        ++p;
      } else {
        meets_.push_back(movingPlain_[q++]);
      }
    }
  } else {
    meets_.resize(plain_.size());
    for (uint32_t k = 0; k < plain_.size(); ++k) meets_[k] = k;
  }
  for (uint32_t k : *meets) {
    const Entry& a = plain_[k];
    // Far apart by the boxes of the two ways is far apart by the pair's own test too: such a
    // pair neither begins nor goes on touching, and has nothing to do unless it is recorded.
    if (boxesApart(t, a, most) && !(recorded && isRecorded(t, a))) continue;
    meet(t, a, recorded);
  }
}

inline bool OverlapDetector::passedClear(World& world) {
  // Run only while no shown change, no several areas and no changed area sets this frame apart
  // from the last test: the areas' lists stand as that test left them.
  TriggerArea* const a = world.movedAreas_[0];
  if (a != clear_.area || world.movesAboveAreas() != seenMovesAboveAreas_ ||
      a->movedAt <= seenPlaces_)
    return false;
  // The way from where the last test left the entry (inside the box) to where it stands now.
  const Vec2 now = a->gameObject().position();
  if (!(now.x >= clear_.lo.x && now.y >= clear_.lo.y && now.x <= clear_.hi.x &&
        now.y <= clear_.hi.y))
    return false;
  // What a full test does with this one area moving: its entry goes along the new way, and its
  // area is left where the way ends. A box of numbers held the entry and holds it now, so both
  // ends of the way are numbers. The box around the way and the list of moving entries are left
  // to the next full test, the only one to read them (see finishPassed).
  world.movedAreas_.clear();
  a->listedMoved = false;
  Entry& e = *clear_.entry;
  // A plain entry that moved in the frame before may now rest elsewhere (see refreshPlaces).
  if (clear_.plain && !e.settled) ++plainRests_;
  e.from = e.to;
  e.to = now;
  e.settled = e.from == now;
  a->last = now;
  // Nothing was shown or hidden and nothing above an area moved: only the count of places is new.
  seenPlaces_ = world.placeChanges();
  return true;
}

void OverlapDetector::finishPassed() {
  Entry& e = *clear_.entry;
  e.span(e.from, e.to);
  std::vector<uint32_t>& moving = *clear_.moving;
  moving.clear();
  if (!e.settled) moving.push_back(clear_.index);
}

void OverlapDetector::drawClear() {
  clear_.area = nullptr;
  if (!touching_.empty() || movingTriggers_.size() + movingPlain_.size() != 1) return;
  const bool trigger = !movingTriggers_.empty();
  const Entry& e = trigger ? triggers_[movingTriggers_[0]] : plain_[movingPlain_[0]];
  const std::vector<Entry>& others = trigger ? plain_ : triggers_;
  // Each of the others tests this entry with the reach of the pair's trigger (see meetsNothing).
  auto most = [&](const Entry& o) {
    return (trigger ? e.area->radius : o.area->radius) + plainReach_ + 1;
  };
  // The room every one of them leaves on some axis beyond its reach. The others stand still while
  // the box is kept, so the box takes all of it but a unit, and a glide stays inside it longer.
  float room = std::numeric_limits<float>::infinity();
  for (const Entry& o : others) {
    const float apart = std::max(std::max(o.lo.x - e.hi.x, e.lo.x - o.hi.x),
                                 std::max(o.lo.y - e.hi.y, e.lo.y - o.hi.y)) -
                        most(o);
    room = std::min(room, apart);
  }
  if (!(room > 2)) return;  // not numbers, or too near to be worth a box
  const float grow = room - 1;
  Entry box = e;
  box.lo = {e.lo.x - grow, e.lo.y - grow};
  box.hi = {e.hi.x + grow, e.hi.y + grow};
  // The box is proven by the very tests that a full test makes of a way, so that rounding
  // cannot keep one that a way inside it would fail.
  for (const Entry& o : others)
    if (trigger ? !boxesApart(box, o, most(o)) : !boxesApart(o, box, most(o))) return;
  std::vector<uint32_t>& moving = trigger ? movingTriggers_ : movingPlain_;
  const uint32_t index = moving[0];
  Entry* const entry = &(trigger ? triggers_ : plain_)[index];
  clear_ = {e.area, entry, index, &moving, box.lo, box.hi, !trigger};
}

void OverlapDetector::run(World& world) {
  // The checks of the common frames, taken together: one in which nothing changed, one in which
  // the one area that moved stays inside its kept box, and one in which no area moved and nothing
  // that was shown or hidden carries an area. A shown change of an object without areas leaves
  // the areas tested, their order and their places as they were.
  if (runs_ > 0 && world.areaShownChanges() == seenShown_ && !world.objectsWithSeveralAreas()) {
    // No watched change at all since they were noted (see watchedSame for the rest).
    const bool sameWatched = watchedChanges == seenWatched_ && radiiOrdinary_;
    if (world.placeChanges() == seenPlaces_) {
      if (sameWatched || areasUnchanged(world)) return;
    } else if (sameWatched && clear_.area && world.movedAreas_.size() == 1) {
      passOrTest(world);
      return;
    } else {
      stillOrTest(world);
      return;
    }
  }
  testAll(world);
}

void OverlapDetector::stillOrTest(World& world) {
  if (!keptStill(world)) testAll(world);
}

inline bool OverlapDetector::keptStill(World& world) {
  if (world.movesAboveAreas() != seenMovesAboveAreas_) return false;
  if (!watchedSame(world) && !areasUnchanged(world)) return false;
  // Every area is as the last test saw it; the next test need not look at them again for that.
  noteWatched(world);
  if (world.movedAreas_.empty()) {
    // No area moved: every pair stands as the last test left it, and a test now would only put
    // down the entries that moved then, as the next one does.
    seenPlaces_ = world.placeChanges();
    return true;
  }
  return clear_.area && world.movedAreas_.size() == 1 && passedClear(world);
}

void OverlapDetector::passOrTest(World& world) {
  if (!passedClear(world)) testAll(world);
}

void OverlapDetector::testAll(World& world) {
  if (clear_.area) finishPassed();
  clear_.area = nullptr;
  // Taken from the world before any handler runs: what moves from here on is listed for the next.
  moved_.swap(world.movedAreas_);
  world.movedAreas_.clear();
  for (TriggerArea* a : moved_) a->listedMoved = false;
  const bool same = sameAreas(world) || sameAfterShown(world);
  // With two areas on one object, pairs of objects share their record of touching: every pair is
  // tested, in order, as it always was.
  const bool mayKeep = !world.objectsWithSeveralAreas();
  const bool placesKept = mayKeep && runs_ > 0 && world.areaShownChanges() == seenShown_ &&
                          world.movesAboveAreas() == seenMovesAboveAreas_;
  // A test of the same areas as the last one keeps its number: every area it includes reads as
  // tested in it already, and need not be marked again.
  const uint64_t lastRun = runs_;
  if (!same) ++runs_;
  if (same) {
    refreshPlaces();
  } else {
    triggers_.clear();
    plain_.clear();
    movingTriggers_.clear();
    movingPlain_.clear();
    radiiOrdinary_ = true;
    plainReach_ = 0;
    ++plainRests_;
  }
  for (TriggerArea* a : same ? std::span<TriggerArea* const>() : world.areas()) {
    // Nothing shown or hidden and the area unchanged: it is tested when it was tested last time,
    // and it stands where it stood unless its object moved; the object need not be read.
    const bool kept = placesKept && a->unchangedSinceTest();
    const bool tested =
        kept ? a->testedIn == lastRun : a->enabled && a->gameObject().activeInHierarchy();
    if (tested) {
      if (!kept) a->self = a->gameObject().ref();
      const Vec2 now = kept && a->movedAt <= seenPlaces_ ? a->last : a->gameObject().position();
      std::vector<Entry>& list = a->isTrigger ? triggers_ : plain_;
      a->entry = static_cast<uint32_t>(list.size());
      const bool settled = mayKeep && a->settled(now, lastRun);
      if (!settled)
        (a->isTrigger ? movingTriggers_ : movingPlain_)
            .push_back(static_cast<uint32_t>(list.size()));
      list.push_back({a, a->self, {}, {}, settled, {}, {}, 0});
      list.back().place(a->tracked ? a->last : now, now);
      if (!a->isTrigger) plainReach_ = std::max(plainReach_, static_cast<float>(a->radius));
    }
    a->testedRadius = a->radius;
    a->testedTrigger = a->isTrigger;
    a->testedEnabled = a->enabled;
    if (!(a->radius == a->radius)) radiiOrdinary_ = false;
  }
  if (!radiiOrdinary_) plainReach_ = std::numeric_limits<float>::quiet_NaN();
  noteWatched(world);
  if (!touching_.empty())
    std::erase_if(touching_, [](const Pair& p) { return !p.trigger || !p.other; });

  bool handled = false;
  order_.clear();  // drawing order, built only when a frame has several beginnings
  const uint32_t triggers = static_cast<uint32_t>(triggers_.size());
  for (uint32_t i = 0; i < triggers; ++i) {
    const Entry& t = triggers_[i];
    // A settled trigger meets only the plain areas that are not; one that meets nothing is
    // passed over.
    if (meetsNothing(i, mayKeep)) continue;
    begun_.clear();
    meetAll(i, mayKeep);
    if (begun_.size() > 1) {
      if (order_.empty()) order_ = world.drawOrder();
      // Each one's place in the drawing order is looked up once, not at every comparison.
      ranked_.clear();
      for (const ObjectRef& r : begun_)
        ranked_.push_back({std::find(order_.begin(), order_.end(), r) - order_.begin(), r});
      std::stable_sort(ranked_.begin(), ranked_.end(),
                       [](const Ranked& a, const Ranked& b) { return a.rank > b.rank; });
      for (size_t k = 0; k < ranked_.size(); ++k) begun_[k] = ranked_[k].object;
    }
    // A handler may change anything, areas included: the next test then takes nothing as kept.
    if (!begun_.empty()) handled = true;
    for (ObjectRef other : begun_) {
      GameObject* self = t.object.get();
      GameObject* o = other.get();
      if (!self || !o) continue;
      for (size_t i = 0; i < self->components().size(); ++i)
        self->components()[i]->OnTriggerEnter(*o);
    }
  }
  if (same && !handled) {
    // Tracked and marked already; only the areas that moved stand elsewhere than last time.
    for (uint32_t i : movingTriggers_) triggers_[i].area->last = triggers_[i].to;
    for (uint32_t i : movingPlain_) plain_[i].area->last = plain_[i].to;
  } else {
    for (auto* list : {&triggers_, &plain_})
      for (const Entry& e : *list) {
        e.area->last = e.to;
        e.area->tracked = true;
        e.area->testedIn = handled ? 0 : runs_;
      }
  }
  // Without a handler run, only the tested areas changed, and those were tracked already.
  if (!same || handled)
    for (TriggerArea* a : world.areas()) a->testedTracked = a->tracked;
  noteSeen(world, handled);
  if (mayKeep && !handled) drawClear();
}

}  // namespace tg
