#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tg {

// One file kept by a thread of its own, so that a frame never waits on the disk for it: each
// content handed in is written whole (storage::writeAtomic), and a newer one handed in before the
// thread came to it takes its place. The file holds the old content or a new one at every instant.
// Where the platform has no threads (the browser's, whose disk is memory) it writes at once.
class FileWriter {
 public:
  explicit FileWriter(std::string path);
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  // Writes what is still handed in, as asked, before the thread ends.
  ~FileWriter();

  // Hands in the file's new content; `durable` flushes it to disk once in place. A durable
  // request stays durable when newer content takes its place.
  void write(std::string content, bool durable);
  // Returns once everything handed in is in place, as asked.
  void wait();
  // How many writes have failed since the last call (each leaves the old file as it was).
  int takeFailures();

 private:
  void run();

  const std::string path_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> pending_;
  bool pendingDurable_ = false;
  bool writing_ = false;
  bool stopping_ = false;
  int failures_ = 0;
  std::thread thread_;
};

}  // namespace tg
