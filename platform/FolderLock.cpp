#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Storage.h"

namespace tg {

namespace {
// The lock file, opened and locked; -1 when another copy holds it or it cannot be made.
int lockFile(const std::string& path) {
  // A few rounds: the copy that held it may remove the file between our open and our lock.
  for (int round = 0; round < 4; ++round) {
    // Never through a link: the lock file is only ever ours.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
      ::close(fd);
      return -1;
    }
    // Locked: but only the file that the name still gives counts.
    struct stat held {
    }, named{};
    if (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino)
      return fd;
    ::close(fd);
  }
  return -1;
}
}  // namespace

FolderLock::FolderLock(std::string dir) : dir_(std::move(dir)) {
  fd_ = lockFile(dir_ + "/" + kFileName);
  if (held()) {
    storage::removeStaleTemporaries(dir_);
  } else {
    storage::refuseWritesIn(dir_);
  }
}

FolderLock::~FolderLock() {
  if (held()) {
    // Removed while still locked, so that a copy that opened it meanwhile sees it is gone.
    ::unlink((dir_ + "/" + kFileName).c_str());
    ::close(fd_);
  } else {
    storage::allowWritesIn(dir_);
  }
}

std::string FolderLock::refusal() const {
  return "Another copy of the game is using " + dir_ + "; this one saves nothing";
}

}  // namespace tg
