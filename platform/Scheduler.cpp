#include "platform/Scheduler.h"

#include <algorithm>
#include <cassert>

namespace tg {

namespace {
bool sameObject(const ObjectRef& a, const ObjectRef& b) {
  return a.index() == b.index() && a.generation() == b.generation();
}
}  // namespace

void WaitSeconds::await_suspend(Task::Handle h) const noexcept {
  auto& p = h.promise();
  assert(p.scheduler);
  p.wait = Task::promise_type::Wait::Seconds;
  p.until = p.scheduler->now() + seconds;
  p.askedFrame = p.scheduler->frame();
}

void WaitUntil::await_suspend(Task::Handle h) const noexcept {
  auto& p = h.promise();
  assert(p.scheduler);
  p.wait = Task::promise_type::Wait::Seconds;
  p.until = time;
  p.askedFrame = p.scheduler->frame();
}

void NextFrame::await_suspend(Task::Handle h) const noexcept {
  auto& p = h.promise();
  assert(p.scheduler);
  p.wait = Task::promise_type::Wait::Frame;
  p.askedFrame = p.scheduler->frame();
}

TaskHandle Scheduler::start(Task task, ObjectRef owner) {
  if (!task.valid() || !owner) return {};
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
  }
  Record& r = records_[index];
  r.task = std::move(task);
  r.owner = owner;
  r.seq = nextSeq_++;
  r.live = true;
  r.resuming = false;
  r.stopRequested = false;
  r.task.handle().promise().scheduler = this;
  TaskHandle handle(world_, index, r.generation);
  resume(index);
  return running(handle) ? handle : TaskHandle{};
}

void Scheduler::listTimeWait(uint32_t index) {
  const double until = records_[index].until;
  const auto later =
      std::upper_bound(timeWaits_.begin(), timeWaits_.end(), until,
                       [this](double t, uint32_t other) { return t < records_[other].until; });
  timeWaits_.insert(later, index);
  noteWaits();
}

void Scheduler::unlistWait(uint32_t index) {
  Record& r = records_[index];
  using Wait = Task::promise_type::Wait;
  if (r.wait == Wait::Frame)
    frameWaits_.erase(std::find(frameWaits_.begin(), frameWaits_.end(), index));
  else if (r.wait == Wait::Seconds)
    timeWaits_.erase(std::find(timeWaits_.begin(), timeWaits_.end(), index));
  r.wait = Wait::None;
  noteWaits();
}

void Scheduler::resume(uint32_t index) {
  Task::Handle h = records_[index].task.handle();
  h.promise().wait = Task::promise_type::Wait::None;
  // A task is resumed when it starts and once it has been found due: in no list either way.
  assert(records_[index].wait == Task::promise_type::Wait::None);
  records_[index].resuming = true;
  h.resume();
  // The step may have started other tasks, so the table may have moved: index it again.
  Record& r = records_[index];
  r.resuming = false;
  if (r.stopRequested || r.task.done()) {
    release(index);
    return;
  }
  const Task::promise_type& p = h.promise();
  r.wait = p.wait;
  r.until = p.until;
  r.askedFrame = p.askedFrame;
  if (r.wait == Task::promise_type::Wait::Frame) {
    frameWaits_.push_back(index);
    wakeAt_ = -kNever;
  } else if (r.wait == Task::promise_type::Wait::Seconds)
    listTimeWait(index);
}

void Scheduler::release(uint32_t index) {
  Record& r = records_[index];
  assert(r.live);
  unlistWait(index);
  r.live = false;
  r.generation++;
  ++ends_;
  r.owner = {};
  Task dying = std::move(r.task);  // destroyed after the record is consistent again
  free_.push_back(index);
}

void Scheduler::stop(TaskHandle h) {
  Record* r = find(h);
  if (!r) return;
  if (r->resuming) {
    r->stopRequested = true;  // its own step is on the stack; it goes when the step returns
    ++ends_;
    return;
  }
  release(h.index());
}

void Scheduler::stopOwnedBy(ObjectRef owner) {
  for (uint32_t i = 0; i < records_.size(); ++i) {
    Record& r = records_[i];
    if (!r.live || !sameObject(r.owner, owner)) continue;
    if (r.resuming) {
      r.stopRequested = true;
      ++ends_;
    } else
      release(i);
  }
}

void Scheduler::runSome() {
  // Decide who is due before anyone runs, then resume in start order. A task found due leaves its
  // list at once and waits for nothing until its step has run; a wait that began in this frame is
  // never due in it. The times are in order, so the first that has not come ends their search.
  using Wait = Task::promise_type::Wait;
  // Most frames wake one task that waits for the frame, or none, and no time has come: that
  // needs neither the list of the due nor their order.
  const bool timeHasCome =
      !timeWaits_.empty() && !(now_ + kTimeSlack < records_[timeWaits_.front()].until);
  if (!timeHasCome && frameWaits_.size() <= 1) {
    if (frameWaits_.empty()) return;
    const uint32_t only = frameWaits_.front();
    Record& r = records_[only];
    if (r.askedFrame >= frame_) return;
    r.wait = Wait::None;
    frameWaits_.clear();
    noteWaits();
    resume(only);
    return;
  }
  due_.clear();
  size_t kept = 0;
  for (const uint32_t i : frameWaits_) {
    Record& r = records_[i];
    if (r.askedFrame < frame_) {
      r.wait = Wait::None;
      due_.emplace_back(r.seq, i);
    } else {
      frameWaits_[kept++] = i;
    }
  }
  frameWaits_.resize(kept);
  size_t come = 0;
  kept = 0;
  for (; come < timeWaits_.size(); ++come) {
    const uint32_t i = timeWaits_[come];
    Record& r = records_[i];
    if (now_ + kTimeSlack < r.until) break;
    if (r.askedFrame < frame_) {
      r.wait = Wait::None;
      due_.emplace_back(r.seq, i);
    } else {
      timeWaits_[kept++] = i;
    }
  }
  if (kept != come)
    timeWaits_.erase(timeWaits_.begin() + static_cast<std::ptrdiff_t>(kept),
                     timeWaits_.begin() + static_cast<std::ptrdiff_t>(come));
  noteWaits();
  if (!std::is_sorted(due_.begin(), due_.end())) std::sort(due_.begin(), due_.end());
  for (auto [seq, index] : due_) {
    Record& r = records_[index];
    // An earlier task of this frame may have stopped this one, or its slot may hold a new task.
    if (!r.live || r.seq != seq || r.stopRequested) continue;
    resume(index);
  }
}

size_t Scheduler::liveCount() const {
  return static_cast<size_t>(
      std::count_if(records_.begin(), records_.end(), [](const Record& r) { return r.live; }));
}

}  // namespace tg
