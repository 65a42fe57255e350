#include "platform/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>

namespace tg::storage {

namespace fs = std::filesystem;

namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, for a caller that needs the result of the close.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

Found openFailure(int error) {
  return error == ENOENT || error == ENOTDIR ? Found::kMissing : Found::kUnreadable;
}

Found ofMode(mode_t mode) {
  if (S_ISREG(mode)) return Found::kText;
  return S_ISDIR(mode) ? Found::kUnreadable : Found::kNotAFile;
}

// A name no other writer of any process picks: the process id and a random number.
std::string temporaryName(const std::string& file) {
  // One generator a thread: files are also written by threads of their own.
  thread_local std::mt19937_64 random{std::random_device{}()};
  static std::atomic<unsigned> counter{0};
  char tail[64];
  std::snprintf(tail, sizeof tail, ".%x-%x-%012llx.tmp", static_cast<unsigned>(::getpid()),
                counter.fetch_add(1),
                static_cast<unsigned long long>(random() & 0xffffffffffffULL));
  return "." + file + tail;
}

std::mutex refusedMutex;
// A multiset: two refusals of one folder are lifted one at a time.
std::multiset<std::string>& refused() {
  static std::multiset<std::string> dirs;
  return dirs;
}

std::string canonicalDir(const std::string& dir) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::path(dir.empty() ? "." : dir), ec);
  if (ec) p = fs::absolute(dir.empty() ? "." : dir, ec);
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

std::string ReadResult::why() const {
  switch (found) {
    case Found::kText:
      return "read";
    case Found::kMissing:
      return "missing";
    case Found::kUnreadable:
      return "cannot be read";
    case Found::kNotAFile:
      return "not a regular file";
    case Found::kTooBig:
      return "too big";
  }
  return "cannot be read";
}

ReadResult readFile(const std::string& path, size_t maxBytes) {
  ReadResult out;
  // The type is looked at before opening: opening a device may already act on it.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    out.found = openFailure(errno);
    return out;
  }
  out.found = ofMode(st.st_mode);
  if (out.found != Found::kText) return out;
  // Without blocking: a pipe put there after the look above must not hang the game.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    out.found = openFailure(errno);
    return out;
  }
  if (::fstat(fd.get(), &st) != 0) {
    out.found = Found::kUnreadable;
    return out;
  }
  out.found = ofMode(st.st_mode);
  if (out.found != Found::kText) return out;
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    out.found = Found::kTooBig;
    return out;
  }
  // Read to the end rather than to the size seen: the file may have grown, but never past the cap.
  std::string text;
  text.reserve(static_cast<size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.found = Found::kUnreadable;
      return out;
    }
    if (n == 0) break;
    if (text.size() + static_cast<size_t>(n) > maxBytes) {
      out.found = Found::kTooBig;
      return out;
    }
    text.append(buf, static_cast<size_t>(n));
  }
  out.text = std::move(text);
  return out;
}

std::optional<std::string> read(const std::string& path, size_t maxBytes) {
  ReadResult r = readFile(path, maxBytes);
  if (r.found != Found::kText) return std::nullopt;
  return std::move(r.text);
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {
std::atomic<unsigned long> durableWriteCount{0};
}  // namespace

bool writeAll(int fd, const char* data, size_t n) {
  while (n > 0) {
    const ssize_t put = ::write(fd, data, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    n -= static_cast<size_t>(put);
  }
  return true;
}

bool writeAtomic(const std::string& path, const std::string& content, bool durable) {
  fs::path target(path);
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  if (writesRefusedIn(dir.string())) return false;
  const std::string file = target.filename().string();
  std::string tmp;
  int fd = -1;
  // A clash of names is all but impossible; a few tries cover a planted file at a guessed name.
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    tmp = (dir / temporaryName(file)).string();
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  Fd out(fd);
  bool ok =
      writeAll(out.get(), content.data(), content.size()) && (!durable || ::fsync(out.get()) == 0);
  ok = out.close() && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (!durable) return true;
  Fd dfd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dfd.get() >= 0) ::fsync(dfd.get());
  durableWriteCount.fetch_add(1, std::memory_order_relaxed);
  return true;
}

bool removeFile(const std::string& path) {
  fs::path target(path);
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  if (writesRefusedIn(dir.string())) return false;
  if (::unlink(path.c_str()) != 0) return errno == ENOENT;
  Fd dfd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dfd.get() >= 0) ::fsync(dfd.get());
  // A copy of the folder kept elsewhere (the browser's) follows removals as it follows writes.
  durableWriteCount.fetch_add(1, std::memory_order_relaxed);
  return true;
}

unsigned long durableWrites() {
  return durableWriteCount.load(std::memory_order_relaxed);
}

int removeStaleTemporaries(const std::string& dir) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    const bool ours =
        name.size() > 5 && name.front() == '.' && name.compare(name.size() - 4, 4, ".tmp") == 0;
    if (!ours) continue;
    std::error_code typeError;
    // The entry itself, never what a link points to.
    if (entry.symlink_status(typeError).type() == fs::file_type::directory) continue;
    if (::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

bool makeDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

void refuseWritesIn(const std::string& dir) {
  std::lock_guard<std::mutex> lock(refusedMutex);
  refused().insert(canonicalDir(dir));
}

void allowWritesIn(const std::string& dir) {
  std::lock_guard<std::mutex> lock(refusedMutex);
  auto it = refused().find(canonicalDir(dir));
  if (it != refused().end()) refused().erase(it);
}

bool writesRefusedIn(const std::string& dir) {
  std::lock_guard<std::mutex> lock(refusedMutex);
  if (refused().empty()) return false;
  return refused().count(canonicalDir(dir)) > 0;
}

}  // namespace tg::storage
