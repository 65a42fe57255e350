#include "platform/Storage.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

#ifdef __EMSCRIPTEN__
pid_t processId() {
  return ::getpid();
}
#else
// The process id, asked of the system once a process: a child of fork asks again.
std::atomic<pid_t> knownPid{0};
void forgetPid() {
  knownPid.store(0, std::memory_order_relaxed);
}
pid_t processId() {
  pid_t pid = knownPid.load(std::memory_order_relaxed);
  if (pid != 0) return pid;
  [[maybe_unused]] static const int watched = ::pthread_atfork(nullptr, nullptr, forgetPid);
  pid = ::getpid();
  knownPid.store(pid, std::memory_order_relaxed);
  return pid;
}
#endif

FileStamp stampOf(const struct stat& st) {
  FileStamp s;
  s.device = static_cast<uint64_t>(st.st_dev);
  s.inode = static_cast<uint64_t>(st.st_ino);
  s.mode = static_cast<uint32_t>(st.st_mode);
  s.owner = static_cast<uint32_t>(st.st_uid);
  s.group = static_cast<uint32_t>(st.st_gid);
  s.size = static_cast<int64_t>(st.st_size);
#ifdef __APPLE__
  s.modifiedSeconds = st.st_mtimespec.tv_sec;
  s.modifiedNanoseconds = st.st_mtimespec.tv_nsec;
#else
  s.modifiedSeconds = st.st_mtim.tv_sec;
  s.modifiedNanoseconds = st.st_mtim.tv_nsec;
#endif
  return s;
}

// A name no other writer of any process picks: the process id and a random number.
std::string temporaryName(const std::string& file) {
  // One generator a thread: files are also written by threads of their own.
  thread_local std::mt19937_64 random{std::random_device{}()};
  static std::atomic<unsigned> counter{0};
  char tail[64];
  std::snprintf(tail, sizeof tail, ".%x-%x-%012llx.tmp", static_cast<unsigned>(processId()),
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

FileStamp stampOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? stampOf(st) : FileStamp{};
}

ReadResult readFile(const std::string& path, size_t maxBytes, const KnownFile* known) {
  ReadResult out;
  // The type is looked at before opening: opening a device may already act on it.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    out.found = openFailure(errno);
    return out;
  }
  out.found = ofMode(st.st_mode);
  if (out.found != Found::kText) return out;
  if (known && stampOf(st) == known->stamp && known->text.size() <= maxBytes) {
    out.text = known->text;
    return out;
  }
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
  const size_t seen = static_cast<size_t>(st.st_size);
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    out.found = Found::kTooBig;
    return out;
  }
  // Room for one byte past the size seen: a read that stops short at that size has met the end,
  // and one that fills the room finds a file that grew, read on to its end but never past the cap.
  std::string text(seen + 1, '\0');
  size_t got = 0;
  for (;;) {
    if (got == text.size()) text.resize(std::min(2 * text.size(), maxBytes) + 1);
    const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.found = Found::kUnreadable;
      return out;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
    if (got > maxBytes) {
      out.found = Found::kTooBig;
      return out;
    }
    if (got == seen) break;
  }
  text.resize(got);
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

namespace {

fs::path folderOfPath(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

// Writes `content` to a new temporary file beside the file, flushed to disk when `durable`, and
// renames it over `target`. The temporary is named after `file`, in `tmpFolder` or, when that is
// empty, as a name relative to `at` (a handle on the folder, or AT_FDCWD for the paths of
// writeAtomic). `stamp` receives the new file's stamp.
bool replaceAt(int at, const std::string& tmpFolder, const std::string& file,
               const std::string& target, const std::string& content, bool durable,
               FileStamp* stamp) {
  std::string tmp;
  int fd = -1;
  // A clash of names is all but impossible; a few tries cover a planted file at a guessed name.
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    tmp = tmpFolder.empty() ? temporaryName(file)
                            : (fs::path(tmpFolder) / temporaryName(file)).string();
    fd = ::openat(at, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  Fd out(fd);
  bool ok =
      writeAll(out.get(), content.data(), content.size()) && (!durable || ::fsync(out.get()) == 0);
  if (stamp) {
    // Through the open file, so that it is this file's whatever takes the name later. The rename
    // below changes none of the stamp.
    struct stat st {};
    *stamp = ok && ::fstat(out.get(), &st) == 0 ? stampOf(st) : FileStamp{};
  }
  ok = out.close() && ok;
  if (!ok || ::renameat(at, tmp.c_str(), at, target.c_str()) != 0) {
    ::unlinkat(at, tmp.c_str(), 0);
    if (stamp) *stamp = FileStamp{};
    return false;
  }
  return true;
}

void flushFolder(const fs::path& dir) {
  Fd dfd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dfd.get() >= 0) ::fsync(dfd.get());
}

}  // namespace

bool writeAtomic(const std::string& path, const std::string& content, bool durable) {
  const fs::path dir = folderOfPath(path);
  if (writesRefusedIn(dir.string())) return false;
  if (!replaceAt(AT_FDCWD, dir.string(), fs::path(path).filename().string(), path, content, durable,
                 nullptr))
    return false;
  if (!durable) return true;
  flushFolder(dir);
  durableWriteCount.fetch_add(1, std::memory_order_relaxed);
  return true;
}

FolderWrites::FolderWrites(const std::string& dir)
    : dir_(dir.empty() ? "." : dir),
      fd_(::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

FolderWrites::~FolderWrites() {
  flush();
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> FolderWrites::inFolder(const std::string& path) const {
  // Plain "FOLDER/NAME" only; any other spelling is written by its path.
  const size_t slash = path.rfind('/');
  const bool plain = slash == std::string::npos
                         ? dir_ == "."
                         : slash == dir_.size() && path.compare(0, slash, dir_) == 0;
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  if (fd_ < 0 || !plain || name.empty() || name == "." || name == "..") return std::nullopt;
  return name;
}

bool FolderWrites::replace(const std::string& path, const std::string& content, FileStamp* stamp) {
  if (stamp) *stamp = FileStamp{};
  const std::optional<std::string> name = inFolder(path);
  if (!name) return writeAtomic(path, content);
  if (writesRefusedIn(dir_)) return false;
  if (!replaceAt(fd_, "", *name, *name, content, true, stamp)) return false;
  ++replaced_;
  return true;
}

void FolderWrites::flush() {
  if (replaced_ == 0) return;
  ::fsync(fd_);
  durableWriteCount.fetch_add(replaced_, std::memory_order_relaxed);
  replaced_ = 0;
}

bool FolderWrites::remove(const std::string& path) {
  const std::optional<std::string> name = inFolder(path);
  const int at = name ? fd_ : AT_FDCWD;
  if (::unlinkat(at, name ? name->c_str() : path.c_str(), 0) == 0) return true;
  return errno == ENOENT;
}

bool removeFile(const std::string& path) {
  const fs::path dir = folderOfPath(path);
  if (writesRefusedIn(dir.string())) return false;
  if (::unlink(path.c_str()) != 0) return errno == ENOENT;
  flushFolder(dir);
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
