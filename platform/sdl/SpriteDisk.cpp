#include "platform/sdl/SpriteDisk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Storage.h"

namespace tg {

namespace {

constexpr char kMagic[4] = {'T', 'G', 'P', 'X'};
constexpr int kLargestSide = 16384;
constexpr const char* kTempPrefix = ".tg-part-";
// A temporary file this old is left from a write that was cut short, never one in progress.
constexpr int64_t kStaleTemp = 600LL * 1000000000LL;

int64_t nanoseconds(const struct timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

int64_t now() {
  struct timespec t {};
  clock_gettime(CLOCK_REALTIME, &t);
  return nanoseconds(t);
}

bool isSpriteName(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// "<sprite>-<w>x<h>-<16 hex digits>.px"
bool isOurFile(const std::string& s) {
  const size_t dot = s.size() >= 3 ? s.size() - 3 : std::string::npos;
  if (dot == std::string::npos || s.compare(dot, 3, ".px") != 0 || dot < 17 || s[dot - 17] != '-')
    return false;
  for (size_t i = dot - 16; i < dot; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i])) ||
        std::isupper(static_cast<unsigned char>(s[i])))
      return false;
  const std::string head = s.substr(0, dot - 17);  // "<sprite>-<w>x<h>"
  const size_t dash = head.rfind('-');
  const size_t x = head.rfind('x');
  if (dash == std::string::npos || x == std::string::npos || x < dash + 2 || x + 1 >= head.size())
    return false;
  for (size_t i = dash + 1; i < head.size(); ++i)
    if (i != x && !std::isdigit(static_cast<unsigned char>(head[i]))) return false;
  return isSpriteName(head.substr(0, dash));
}

// Ours, and the temporary names that earlier versions gave their writes (".<file>.tmp").
bool isOurTemp(const std::string& s) {
  if (s.rfind(kTempPrefix, 0) == 0) return true;
  return s.size() > 5 && s[0] == '.' && s.compare(s.size() - 4, 4, ".tmp") == 0 &&
         isOurFile(s.substr(1, s.size() - 5));
}

// Pixel checksum: FNV-1a over 8-byte words dealt in turn to four sums, the four then summed in
// order, and the bytes left over added one by one (a change of any one word always changes it).
// Four sums that do not wait on each other go about four times as fast as one: a full-screen
// picture's copy is checked in a tenth of a millisecond, not a third. Fed in pieces, it sums the
// pieces joined: rows read one by one into a picture with padding after each sum as the file's
// one run of pixels.
class Checksum {
 public:
  void add(const unsigned char* p, size_t n) {
    for (; n > 0 && carried_ > 0; ++p, --n) {
      carry_[carried_++] = *p;
      if (carried_ == 8) {
        word(carry_);
        carried_ = 0;
      }
    }
    for (; n >= 8 && lane_ != 0; p += 8, n -= 8) word(p);
    for (; n >= 32; p += 32, n -= 32)
      for (size_t i = 0; i < kLanes; ++i) h_[i] = (h_[i] ^ load(p + 8 * i)) * kPrime;
    for (; n >= 8; p += 8, n -= 8) word(p);
    std::memcpy(carry_, p, n);
    carried_ = n;
  }
  uint64_t value() const {
    uint64_t h = kBasis;
    for (uint64_t lane : h_) h = (h ^ lane) * kPrime;
    for (size_t i = 0; i < carried_; ++i) h = (h ^ carry_[i]) * kPrime;
    return h;
  }

 private:
  static constexpr size_t kLanes = 4;
  static constexpr uint64_t kPrime = 1099511628211ULL;
  static constexpr uint64_t kBasis = 1469598103934665603ULL;
  static uint64_t load(const unsigned char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  }
  void word(const unsigned char* p) {
    h_[lane_] = (h_[lane_] ^ load(p)) * kPrime;
    lane_ = (lane_ + 1) % kLanes;
  }
  uint64_t h_[kLanes] = {kBasis, kBasis ^ 1, kBasis ^ 2, kBasis ^ 3};
  size_t lane_ = 0;
  unsigned char carry_[8] = {};
  size_t carried_ = 0;
};

bool readAll(int fd, char* out, size_t n) {
  while (n > 0) {
    ssize_t got = ::read(fd, out, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

void setUse(int fd, int64_t when) {
  struct timespec times[2];
  times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(when / 1000000000LL);
  times[0].tv_nsec = times[1].tv_nsec = static_cast<long>(when % 1000000000LL);
  futimens(fd, times);
}

template <class T>
void put(std::string& out, T v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
template <class T>
T take(const char* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// The bytes of a file for a w x h sprite, or 0 for a size no file may have.
size_t fileSize(int w, int h) {
  if (w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide) return 0;
  return SpriteDisk::kHeaderSize + static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

// Whether a file's header, of a file of `size` bytes, is ours for a picture drawn for w x h with
// this key; the picture's own size then goes to *pw and *ph.
bool headerFits(const char* header, size_t size, int w, int h, uint64_t key, int* pw, int* ph) {
  *pw = take<int32_t>(header + 16);
  *ph = take<int32_t>(header + 20);
  return std::memcmp(header, kMagic, 4) == 0 && take<uint32_t>(header + 4) == SpriteDisk::kFormat &&
         take<int32_t>(header + 8) == w && take<int32_t>(header + 12) == h && *pw > 0 && *ph > 0 &&
         *pw <= w + 1 && *ph <= h + 1 && take<uint64_t>(header + 24) == key &&
         size == fileSize(*pw, *ph);
}

int openFolder(const std::string& dir) {
  return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

std::string cacheFolderFromEnvironment() {
  if (const char* dir = std::getenv("TG_CACHE_DIR"); dir && *dir) return dir;
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
    return std::string(xdg) + "/tigers-goats";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.cache/tigers-goats";
#endif
  return {};
}

SpriteDisk::SpriteDisk(const std::string& dir, std::uintmax_t limit) : limit_(limit) {
  if (dir.empty()) return;
  // A link in the folder's place is refused (the open below does not follow it), never followed.
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) {
    const size_t slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !storage::makeDirectories(dir.substr(0, slash)))
      return;
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return;
  }
  dir_ = openFolder(dir);
  if (dir_ >= 0) scan(dir_, true, false);
}

SpriteDisk::~SpriteDisk() {
  if (dir_ >= 0) ::close(dir_);
}

std::string SpriteDisk::fileName(const std::string& sprite, int w, int h, uint64_t key) {
  if (!isSpriteName(sprite) || fileSize(w, h) == 0) return {};
  char tail[64];
  std::snprintf(tail, sizeof tail, "-%dx%d-%016llx.px", w, h, static_cast<unsigned long long>(key));
  return sprite + tail;
}

std::vector<SpriteDisk::Kept> SpriteDisk::scan(int dir, bool dropStale, bool listOurs) {
  std::vector<Kept> out;
  const int copy = ::dup(dir);
  if (copy < 0) return out;
  DIR* d = ::fdopendir(copy);
  if (!d) {
    ::close(copy);
    return out;
  }
  ::rewinddir(d);  // the copy shares its position with every earlier walk
  const int64_t stale = now() - kStaleTemp;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    const bool ours = isOurFile(name);
    if (ours ? !listOurs : !(dropStale && isOurTemp(name))) continue;
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
      continue;
    if (ours)
      out.push_back({name, static_cast<std::uintmax_t>(st.st_size), nanoseconds(st.st_mtim)});
    else if (nanoseconds(st.st_mtim) < stale)
      ::unlinkat(dir, name.c_str(), 0);
  }
  ::closedir(d);
  return out;
}

int64_t SpriteDisk::nextUse() {
  lastUse_ = std::max(now(), lastUse_ + 1);
  return lastUse_;
}

std::optional<SpriteDisk::Pixels> SpriteDisk::read(const std::string& file, int w, int h,
                                                   uint64_t key) {
  Pixels out;
  const bool got = readInto(file, w, h, key, [&out](int pw, int ph, int* pitch) -> void* {
    out.w = pw;
    out.h = ph;
    out.rgba.resize(static_cast<size_t>(pw) * static_cast<size_t>(ph) * 4);
    *pitch = pw * 4;
    return out.rgba.data();
  });
  if (!got) return std::nullopt;
  return out;
}

bool SpriteDisk::readMapped(const std::string& file, int w, int h, uint64_t key,
                            const std::function<bool(const void*, int, int)>& use) {
  if (dir_ < 0 || !isOurFile(file) || fileSize(w, h) == 0) return false;
  const int fd = ::openat(dir_, file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size < static_cast<off_t>(kHeaderSize) ||
      static_cast<size_t>(st.st_size) >
          fileSize(std::min(w + 1, kLargestSide), std::min(h + 1, kLargestSide))) {
    ::close(fd);
    return false;
  }
  const size_t size = static_cast<size_t>(st.st_size);
  // Mapped whole at once: the pages the system holds of the file are used as they are, with no
  // copy of them and no fault at each one.
#if defined(MAP_POPULATE)
  constexpr int kWhole = MAP_POPULATE;
#else
  constexpr int kWhole = 0;
#endif
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | kWhole, fd, 0);
  if (map == MAP_FAILED) {
    ::close(fd);
    return false;
  }
  const auto* bytes = static_cast<const unsigned char*>(map);
  int pw = 0, ph = 0;
  bool sound = headerFits(reinterpret_cast<const char*>(bytes), size, w, h, key, &pw, &ph);
  if (sound) {
    Checksum sum;
    sum.add(bytes + kHeaderSize, size - kHeaderSize);
    sound = sum.value() == take<uint64_t>(reinterpret_cast<const char*>(bytes) + 32);
  }
  if (sound) setUse(fd, nextUse());
  const bool used = sound && use(bytes + kHeaderSize, pw, ph);
  ::munmap(map, size);
  ::close(fd);
  if (!sound) ::unlinkat(dir_, file.c_str(), 0);  // damaged: drawn anew and written again
  return used;
}

bool SpriteDisk::readInto(const std::string& file, int w, int h, uint64_t key,
                          const Destination& to) {
  if (dir_ < 0 || !isOurFile(file) || fileSize(w, h) == 0) return false;
  // The picture is at most one value larger than the size it was drawn for, either way, and no
  // larger than any picture is kept: a sprite drawn at the largest side still reads.
  const size_t largest = fileSize(std::min(w + 1, kLargestSide), std::min(h + 1, kLargestSide));
  // Not blocking, so a FIFO in a file's place cannot hang us; only a regular file is read, and
  // never more than its header says, which is never more than this sprite can need.
  const int fd = ::openat(dir_, file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  const size_t size = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  char header[kHeaderSize];
  int pw = 0, ph = 0;
  bool sound = size >= kHeaderSize && size <= largest && readAll(fd, header, kHeaderSize) &&
               headerFits(header, size, w, h, key, &pw, &ph);
  bool refused = false;
  if (sound) {
    int pitch = 0;
    const size_t row = static_cast<size_t>(pw) * 4;
    auto* at = static_cast<unsigned char*>(to(pw, ph, &pitch));
    refused = !at || pitch < pw * 4;
    Checksum sum;
    if (refused) {
      sound = false;
    } else if (static_cast<size_t>(pitch) == row) {
      const size_t n = row * static_cast<size_t>(ph);
      sound = readAll(fd, reinterpret_cast<char*>(at), n);
      if (sound) sum.add(at, n);
    } else {
      for (int y = 0; y < ph && sound; ++y) {
        unsigned char* line = at + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        sound = readAll(fd, reinterpret_cast<char*>(line), row);
        if (sound) sum.add(line, row);
      }
    }
    sound = sound && sum.value() == take<uint64_t>(header + 32);
  }
  if (sound) setUse(fd, nextUse());
  ::close(fd);
  if (!sound && !refused)
    ::unlinkat(dir_, file.c_str(), 0);  // damaged: drawn anew and written again
  return sound;
}

bool SpriteDisk::write(const std::string& file, int w, int h, uint64_t key, int pw, int ph,
                       const void* pixels, int pitch) {
  const size_t size = fileSize(pw, ph);
  if (dir_ < 0 || !isOurFile(file) || fileSize(w, h) == 0 || size == 0 || size > limit_ ||
      pw > w + 1 || ph > h + 1 || pitch < pw * 4)
    return false;

  // Room first, so the folder never holds more than the limit, not even for a moment: the files
  // used least recently go (the one this write replaces is not counted).
  std::vector<Kept> kept = scan(dir_, false);
  kept.erase(
      std::remove_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.name == file; }),
      kept.end());
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
    return a.lastUse != b.lastUse ? a.lastUse < b.lastUse : a.name < b.name;
  });
  std::uintmax_t total = 0;
  for (const Kept& k : kept) total += k.size;
  for (const Kept& k : kept) {
    if (total + size <= limit_) break;
    if (::unlinkat(dir_, k.name.c_str(), 0) == 0 || errno == ENOENT) total -= k.size;
  }
  if (total + size > limit_) return false;

  const auto row = [&](int y) {
    return static_cast<const char*>(pixels) + static_cast<size_t>(y) * static_cast<size_t>(pitch);
  };
  const size_t rowBytes = static_cast<size_t>(pw) * 4;
  Checksum pixelSum;
  for (int y = 0; y < ph; ++y)
    pixelSum.add(reinterpret_cast<const unsigned char*>(row(y)), rowBytes);
  std::string header;
  header.reserve(kHeaderSize);
  header.append(kMagic, 4);
  put<uint32_t>(header, kFormat);
  put<int32_t>(header, w);
  put<int32_t>(header, h);
  put<int32_t>(header, pw);
  put<int32_t>(header, ph);
  put<uint64_t>(header, key);
  put<uint64_t>(header, pixelSum.value());

  // A new file of a name of its own, renamed into place: a reader never sees half of it, and a
  // link planted in the way is replaced, never written through.
  const std::string temp =
      kTempPrefix + std::to_string(::getpid()) + "-" + std::to_string(++tempCounter_);
  const int fd =
      ::openat(dir_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool done = storage::writeAll(fd, header.data(), header.size());
  // Rows that follow each other in memory go in one write.
  if (static_cast<size_t>(pitch) == rowBytes)
    done = done && storage::writeAll(fd, row(0), rowBytes * static_cast<size_t>(ph));
  else
    for (int y = 0; y < ph && done; ++y) done = storage::writeAll(fd, row(y), rowBytes);
  if (done) setUse(fd, nextUse());
  done = ::close(fd) == 0 && done;
  if (!done || ::renameat(dir_, temp.c_str(), dir_, file.c_str()) != 0) {
    ::unlinkat(dir_, temp.c_str(), 0);
    return false;
  }
  return true;
}

void SpriteDisk::removeFolder(const std::string& dir) {
  const int fd = openFolder(dir);
  if (fd < 0) return;
  const int copy = ::dup(fd);
  if (DIR* d = copy >= 0 ? ::fdopendir(copy) : nullptr) {
    std::vector<std::string> ours;
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      struct stat st {};
      if ((isOurFile(name) || isOurTemp(name)) &&
          ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
        ours.push_back(name);
    }
    ::closedir(d);
    for (const std::string& name : ours) ::unlinkat(fd, name.c_str(), 0);
  } else if (copy >= 0) {
    ::close(copy);
  }
  ::close(fd);
  ::rmdir(dir.c_str());  // fails, as it should, when anything else is left in it
}

}  // namespace tg
