#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tg {

// The game's cache folder as the environment names it: $TG_CACHE_DIR when set; on a desktop Unix
// also $XDG_CACHE_HOME/tigers-goats (when it is an absolute path) or $HOME/.cache/tigers-goats.
// Empty when the environment names none.
std::string cacheFolderFromEnvironment();

// Rasterised sprites kept between starts, one file each in a folder of their own. Only files of
// our own naming that are regular files are ever read, counted or removed, through the folder
// opened once without following a link: a link planted in the folder, or a folder that is itself
// a link, is never followed, and another program's files in it are left alone. Each file carries
// a checksum of its pixels, so a damaged one is detected, removed and never drawn. The folder
// never holds more than its limit: before each write the files used least recently go first.
class SpriteDisk {
 public:
  static constexpr std::uintmax_t kDefaultLimit = 64u << 20;
  // Changes whenever the files' layout changes: part of every header and of every key.
  static constexpr uint32_t kFormat = 3;
  static constexpr size_t kHeaderSize = 40;
  // The size to keep a picture for whose own size is known only once it is drawn (a text): any
  // picture up to the largest side is kept and reads back.
  static constexpr int kAnySize = 16383;

  // A rasterised picture: w * h RGBA values, row after row. The rasteriser keeps a picture's
  // shape, so it may be smaller than the size it was drawn for.
  struct Pixels {
    int w = 0;
    int h = 0;
    std::string rgba;
  };

  // Makes the folder and opens it; a folder that is a link or cannot be made is not used. Stale
  // temporary files of an interrupted write are removed.
  explicit SpriteDisk(const std::string& dir, std::uintmax_t limit = kDefaultLimit);
  SpriteDisk(const SpriteDisk&) = delete;
  SpriteDisk& operator=(const SpriteDisk&) = delete;
  ~SpriteDisk();

  bool usable() const { return dir_ >= 0; }

  // The file name for a sprite drawn for a pixel size with a key (of its picture and of the
  // rasteriser); empty when the sprite's name cannot be part of a file name.
  static std::string fileName(const std::string& sprite, int w, int h, uint64_t key);

  // The pixels kept under this name, drawn for this size with this key; nothing when there are
  // none, when the entry is not a regular file, or when it is damaged (a damaged file is
  // removed). A read counts as a use.
  std::optional<Pixels> read(const std::string& file, int w, int h, uint64_t key);
  // Where readInto puts a picture of `pw` x `ph` values: memory for its rows, `*pitch` bytes apart
  // (at least pw * 4), or nullptr to read nothing.
  using Destination = std::function<void*(int pw, int ph, int* pitch)>;
  // As read, but the pixels go straight from the file to the destination's memory (a texture's),
  // through no buffer of its own. False when there are none; the memory then holds no picture.
  // A file is only removed when it is damaged, never when the destination gives no memory.
  bool readInto(const std::string& file, int w, int h, uint64_t key, const Destination& to);
  // As read, but the file is mapped into memory and its pixels, `pw` values to a row with no
  // padding, handed to `use` while they are mapped. False when there are none, or when `use`
  // returns false; a file is only removed when it is damaged.
  bool readMapped(const std::string& file, int w, int h, uint64_t key,
                  const std::function<bool(const void* pixels, int pw, int ph)>& use);
  // Keeps pixels drawn for the size w x h under this name: a picture of `pw` x `ph` values whose
  // rows are `pitch` bytes apart. A file larger than the limit is not kept; a failure only costs
  // a rasterisation at the next start. True when the file is in place. The rows go to the file
  // as they are, through no copy of the picture.
  bool write(const std::string& file, int w, int h, uint64_t key, int pw, int ph,
             const void* pixels, int pitch);

  // Removes our files from a folder and then the folder, if nothing else is left in it (where the
  // cache used to be kept). A folder that is a link is left as it is.
  static void removeFolder(const std::string& dir);

 private:
  struct Kept {
    std::string name;
    std::uintmax_t size;
    int64_t lastUse;  // nanoseconds of the file's modification time
  };
  // Our files in the folder open as `dir` (none looked at without `listOurs`: a start only
  // clears temporaries, and a look at each of hundreds of files would delay its first frame);
  // with `dropStale` also removes old temporary files.
  static std::vector<Kept> scan(int dir, bool dropStale, bool listOurs = true);
  // A fresh time of use, later than every one this process gave before.
  int64_t nextUse();

  int dir_ = -1;
  std::uintmax_t limit_;
  int64_t lastUse_ = 0;
  unsigned tempCounter_ = 0;
};

}  // namespace tg
