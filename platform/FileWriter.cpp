/*
 * Keeps one file up to date from a background thread through a single pending slot, guarded by one
 * mutex. The condition variable serves both directions: write and the destructor wake the thread,
 * and the thread wakes wait. Where no thread runs, write stores the content before it returns.
 */
#include "platform/FileWriter.h"

#include <utility>

#include "platform/Storage.h"

namespace tg {

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
}  // namespace

FileWriter::FileWriter(std::string path) : path_(std::move(path)) {
  if constexpr (kThreads) thread_ = std::thread([this] { run(); });
}

FileWriter::~FileWriter() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void FileWriter::write(std::string content, bool durable) {
  if (!thread_.joinable()) {
    if (!storage::writeAtomic(path_, content, durable)) ++failures_;
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = std::move(content);
    // A durable A replaced by a plain B still writes B durably.
    pendingDurable_ = pendingDurable_ || durable;
  }
  changed_.notify_all();
}

void FileWriter::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !pending_ && !writing_; });
}

int FileWriter::takeFailures() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(failures_, 0);
}

void FileWriter::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || stopping_; });
    // What is handed in goes to disk even when stopping: the game may be closing mid-drag.
    if (!pending_) return;
    std::string content = std::move(*pending_);
    const bool durable = std::exchange(pendingDurable_, false);
    pending_.reset();
    writing_ = true;
    // Unlocked for the disk write, so that write never blocks on it; writing_ tells wait that the
    // emptied slot is not yet on disk.
    lock.unlock();
    const bool ok = storage::writeAtomic(path_, content, durable);
    lock.lock();
    writing_ = false;
    if (!ok) ++failures_;
    changed_.notify_all();
  }
}

}  // namespace tg
