#pragma once

#include <string>

namespace tg {

// One copy of the game per data folder: an advisory lock on a file in the folder, taken without
// waiting and held for the life of the object. The copy that holds it clears what a killed save
// left behind; a copy that finds the folder taken writes nothing into it while the lock lives.
class FolderLock {
 public:
  explicit FolderLock(std::string dir);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // True when this copy owns the folder; false when another copy does (or the lock file could not
  // be made, which is told the same way rather than risk two writers).
  bool held() const { return fd_ >= 0; }
  // The line that the game logs when it is not held.
  std::string refusal() const;

  // The name of the lock file in the folder.
  static constexpr const char* kFileName = ".lock";

 private:
  std::string dir_;
  int fd_ = -1;
};

}  // namespace tg
