#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/Ref.h"
#include "platform/Task.h"

namespace tg {

// Runs timed tasks for one world. Tasks due in the same frame resume in the order in which they
// were started; a task started or woken during the task phase runs no earlier than the next frame.
class Scheduler {
 public:
  explicit Scheduler(uint32_t worldSerial) : world_(worldSerial) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the task's first step at once, up to its first wait; the task belongs to `owner` and ends
  // with it. Gives a none handle when the owner is gone or the task ends in its first step.
  TaskHandle start(Task task, ObjectRef owner);
  // Destroys the task's frame at once (or right after its current step, when it is the one
  // running). Harmless for none, finished or stopped tasks.
  void stop(TaskHandle h);
  // True while the task is waiting or running.
  bool running(TaskHandle h) const {
    const Record* r = find(h);
    return r && !r->stopRequested;
  }
  // Stops every task that belongs to the object with this index and generation.
  void stopOwnedBy(ObjectRef owner);
  // The clock that waits are measured against: set at the start of every frame.
  void setClock(double now, uint64_t frame) {
    now_ = now;
    frame_ = frame;
  }
  // The task phase of one frame. In most frames of a game no task waits for the frame and no time
  // has come: that is told here by one comparison, without a call.
  void runDue() {
    if (now_ + kTimeSlack < wakeAt_) return;
    runSome();
  }
  size_t liveCount() const;
  // Counts every task that ended or was asked to stop: while it stands, a task seen running runs.
  uint64_t ends() const { return ends_; }

  double now() const { return now_; }
  uint64_t frame() const { return frame_; }

 private:
  struct Record {
    Task task;
    ObjectRef owner;
    uint64_t seq = 0;
    uint32_t generation = 1;
    bool live = false;
    bool resuming = false;
    bool stopRequested = false;
    // The task's wait as its last step left it, read from its frame once that step returned (a
    // wait only begins inside a step), so that finding who is due reads no task frame.
    Task::promise_type::Wait wait = Task::promise_type::Wait::None;
    double until = 0;
    uint64_t askedFrame = 0;
  };
  // Time is a sum of frame durations; a wait of exactly N seconds must not miss its frame by a
  // rounding error of that sum.
  static constexpr double kTimeSlack = 1e-9;
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  // The task phase of a frame in which some task may be due.
  void runSome();
  void resume(uint32_t index);
  // Puts the record waiting for a time among the others by its time.
  void listTimeWait(uint32_t index);
  // Takes the record out of the list of its wait and leaves it waiting for nothing.
  void unlistWait(uint32_t index);
  // Works out wakeAt_ again after a change of either list of waits.
  void noteWaits() {
    if (!frameWaits_.empty())
      wakeAt_ = -kNever;
    else
      wakeAt_ = timeWaits_.empty() ? kNever : records_[timeWaits_.front()].until;
  }
  void release(uint32_t index);
  const Record* find(TaskHandle h) const {
    if (h.world() != world_ || h.index() >= records_.size()) return nullptr;
    const Record& r = records_[h.index()];
    return (r.live && r.generation == h.generation()) ? &r : nullptr;
  }
  Record* find(TaskHandle h) {
    return const_cast<Record*>(static_cast<const Scheduler*>(this)->find(h));
  }

  uint32_t world_;
  std::vector<Record> records_;
  std::vector<uint32_t> free_;
  uint64_t nextSeq_ = 1;
  double now_ = 0;
  uint64_t frame_ = 0;
  uint64_t ends_ = 0;
  // The live tasks by their wait, so that the task phase reads only those that may be due: the
  // ones waiting for a frame, and of the ones waiting for a time those whose time has come, the
  // earliest first. A frame in which nothing is due reads one time.
  std::vector<uint32_t> frameWaits_;
  std::vector<uint32_t> timeWaits_;
  // The earliest time at which a task may be due: the first time waited for, or minus infinity
  // while a task waits for a frame (it may be due in the next), or infinity while none waits. A
  // frame runs the task phase when its time with the slack has reached it, as the first time
  // waited for has when nothing waits for a frame.
  double wakeAt_ = kNever;
  std::vector<std::pair<uint64_t, uint32_t>>
      due_;  // kept between frames: a frame allocates nothing
};

}  // namespace tg
