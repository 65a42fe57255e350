#include "platform/Scheduler.h"

#include <algorithm>
#include <cassert>

namespace tg {

namespace {
// Time is a sum of frame durations; a wait of exactly N seconds must not miss its frame by a
// rounding error of that sum.
constexpr double kTimeSlack = 1e-9;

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
  live_.push_back(index);  // the newest start comes last
  TaskHandle handle(world_, index, r.generation);
  resume(index);
  return running(handle) ? handle : TaskHandle{};
}

void Scheduler::resume(uint32_t index) {
  Task::Handle h = records_[index].task.handle();
  h.promise().wait = Task::promise_type::Wait::None;
  records_[index].wait = Task::promise_type::Wait::None;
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
}

void Scheduler::release(uint32_t index) {
  Record& r = records_[index];
  assert(r.live);
  r.live = false;
  r.generation++;
  r.owner = {};
  live_.erase(std::find(live_.begin(), live_.end(), index));
  Task dying = std::move(r.task);  // destroyed after the record is consistent again
  free_.push_back(index);
}

Scheduler::Record* Scheduler::find(TaskHandle h) {
  if (h.world() != world_ || h.index() >= records_.size()) return nullptr;
  Record& r = records_[h.index()];
  return (r.live && r.generation == h.generation()) ? &r : nullptr;
}

const Scheduler::Record* Scheduler::find(TaskHandle h) const {
  return const_cast<Scheduler*>(this)->find(h);
}

void Scheduler::stop(TaskHandle h) {
  Record* r = find(h);
  if (!r) return;
  if (r->resuming) {
    r->stopRequested = true;  // its own step is on the stack; it goes when the step returns
    return;
  }
  release(h.index());
}

bool Scheduler::running(TaskHandle h) const {
  const Record* r = find(h);
  return r && !r->stopRequested;
}

void Scheduler::stopOwnedBy(ObjectRef owner) {
  for (uint32_t i = 0; i < records_.size(); ++i) {
    Record& r = records_[i];
    if (!r.live || !sameObject(r.owner, owner)) continue;
    if (r.resuming)
      r.stopRequested = true;
    else
      release(i);
  }
}

bool Scheduler::due(const Record& r) const {
  using Wait = Task::promise_type::Wait;
  // A live task that is not running waits where its last step left it: a finished one is released.
  if (!r.live || r.resuming || r.stopRequested) return false;
  switch (r.wait) {
    case Wait::Frame:
      return r.askedFrame < frame_;
    case Wait::Seconds:
      return r.askedFrame < frame_ && now_ + kTimeSlack >= r.until;
    case Wait::None:
      return false;
  }
  return false;
}

void Scheduler::setClock(double now, uint64_t frame) {
  now_ = now;
  frame_ = frame;
}

void Scheduler::runDue() {
  // Decide who is due before anyone runs, then resume in start order.
  due_.clear();
  for (uint32_t i : live_)
    if (due(records_[i])) due_.emplace_back(records_[i].seq, i);
  assert(std::is_sorted(due_.begin(), due_.end()));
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
