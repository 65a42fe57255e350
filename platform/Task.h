#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/compat/Coroutine.h"

namespace tg {

class Scheduler;

// A timed task: a coroutine that waits with `co_await WaitSeconds{s}`, `co_await WaitUntil{t}` or
// `co_await NextFrame{}`.
// The Task owns its coroutine frame; it is move-only and destroying it destroys the frame.
class Task {
 public:
  struct promise_type {
    enum class Wait { None, Frame, Seconds };
    Scheduler* scheduler = nullptr;
    Wait wait = Wait::None;
    double until = 0;         // for Seconds: the time at which it may resume
    uint64_t askedFrame = 0;  // the frame in which the wait began

    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // Suspended at creation: the scheduler runs the first step when the task is started.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      reset();  // the old frame goes first
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }
  void reset() {
    if (h_) std::exchange(h_, {}).destroy();
  }

 private:
  Handle h_;
};

// Resumes on the first frame whose time is at least the time of the wait plus `seconds`, and never
// in the frame in which the wait began.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes on the first frame whose time is at least `time`, and never in the frame in which the
// wait began: a task that waits for the time another's WaitSeconds ends at resumes after it in
// the same frame when it was started later.
struct WaitUntil {
  double time;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the task phase of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// A handle to a started task: an index and a generation. Stopping twice, or stopping a finished
// task, is harmless; a finished or stopped task reads as not running.
class TaskHandle {
 public:
  TaskHandle() = default;
  TaskHandle(uint32_t world, uint32_t index, uint32_t generation)
      : world_(world), index_(index), generation_(generation) {}
  explicit operator bool() const { return world_ != 0; }
  uint32_t world() const { return world_; }
  uint32_t index() const { return index_; }
  uint32_t generation() const { return generation_; }

 private:
  uint32_t world_ = 0;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace tg
