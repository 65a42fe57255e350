#pragma once

// The kill tests' clock: a process arms its own SIGKILL for an instant of its work, so that no
// handler runs and no buffer is flushed, as with a kill from outside.

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace tgtest {

// Arms a kill of this process `delay` from now, by the kernel's clock; ends the process with
// status 3 when the timer cannot be armed.
inline void killMeAfter(std::chrono::nanoseconds delay) {
  sigevent ev{};
  ev.sigev_notify = SIGEV_SIGNAL;
  ev.sigev_signo = SIGKILL;
  timer_t timer;
  if (::timer_create(CLOCK_MONOTONIC, &ev, &timer) != 0) ::_exit(3);
  itimerspec when{};
  const auto ns = std::max<int64_t>(delay.count(), 1);
  when.it_value.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
  when.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
  if (::timer_settime(timer, 0, &when, nullptr) != 0) ::_exit(3);
}

}  // namespace tgtest
