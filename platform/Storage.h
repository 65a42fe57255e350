#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tg {

// Files in the persistent-data directory.
namespace storage {

// The most a data file of the game (the record, the settings) may hold; a bigger one is not ours.
inline constexpr size_t kDataFileCap = size_t{1} << 20;
// The default cap: room for the biggest picture a cache keeps, not for a runaway file.
inline constexpr size_t kDefaultReadCap = size_t{256} << 20;

// What a read found.
enum class Found {
  kText,        // a regular file, read whole
  kMissing,     // nothing at the path
  kUnreadable,  // something is there but could not be read: a directory, no permission, a read
                // error. A file that is kept in it must not be written over.
  kNotAFile,    // a pipe, a device, a socket (also through a link): never opened for reading
  kTooBig,      // a regular file over the cap
};

struct ReadResult {
  Found found = Found::kMissing;
  std::string text;  // the content when found is kText
  // One short phrase for a log line, when found is not kText.
  std::string why() const;
};

// What one look at a file tells of it without opening it. A file put in its place, written over or
// given other permissions or owners shows another stamp.
struct FileStamp {
  uint64_t device = 0, inode = 0;
  uint32_t mode = 0, owner = 0, group = 0;
  int64_t size = -1;  // -1: no file
  int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// A file's content as it was when the file had `stamp`.
struct KnownFile {
  FileStamp stamp;
  std::string text;
};

// The stamp of what is at the path, through links; a stamp of no file when nothing is there.
FileStamp stampOf(const std::string& path);

// Reads a regular file whole, following a link only to a regular file, never waiting on a pipe or
// device, and never more than `maxBytes`. A regular file that still has the stamp of `known` is
// not opened: it reads as known's text.
ReadResult readFile(const std::string& path, size_t maxBytes = kDefaultReadCap,
                    const KnownFile* known = nullptr);
// The text of readFile, or nothing for every other outcome.
std::optional<std::string> read(const std::string& path, size_t maxBytes = kDefaultReadCap);
bool exists(const std::string& path);
// Writes all `n` bytes to an open file, through interrupted and partial writes; false on an error.
bool writeAll(int fd, const char* data, size_t n);
// Writes the file whole: to a new temporary file of a unique name in the same directory (created
// exclusively, never through a link), flushed to disk, renamed over the old one, then the
// directory is flushed. On failure the old file is left as it was and false is returned.
// `durable` false skips the flushes, for caches that may be lost but must never be read half-made.
// Refused (false) in a directory that writes are refused in.
bool writeAtomic(const std::string& path, const std::string& content, bool durable = true);
// Several files of one folder written whole through one handle on the folder: each replacement is
// written and flushed to disk as writeAtomic's is, but the folder is flushed only by flush(), once
// for every rename since the last. Until then a power loss may undo any of those renames. A file
// outside the folder is written by writeAtomic, durable on its own.
class FolderWrites {
 public:
  explicit FolderWrites(const std::string& dir);
  FolderWrites(const FolderWrites&) = delete;
  FolderWrites& operator=(const FolderWrites&) = delete;
  ~FolderWrites();

  // Replaces the file at `path` whole; false (the old file kept) on failure or where writes are
  // refused. `stamp`, when given, receives the new file's stamp, or a stamp of no file when none
  // could be taken.
  bool replace(const std::string& path, const std::string& content, FileStamp* stamp = nullptr);
  // Makes every rename so far durable.
  void flush();
  const std::string& dir() const { return dir_; }
  // Removes a file of the folder without flushing the folder; true when it is gone.
  bool remove(const std::string& path);

 private:
  // The name to hand the system for `path`: relative to the handle when the file is in the folder.
  std::optional<std::string> inFolder(const std::string& path) const;

  std::string dir_;
  int fd_ = -1;
  unsigned replaced_ = 0;
};

// Removes a file and flushes its directory, so that a removal is not undone by a power loss; true
// when the file is gone (or was never there). Refused (false) in a directory that writes are
// refused in.
bool removeFile(const std::string& path);
// How many durable writeAtomic and removeFile calls have succeeded in this process: a platform
// whose disk is only a copy in memory (the browser's) saves that copy once the count moves.
unsigned long durableWrites();
// Removes the temporary files that writeAtomic leaves behind when it is killed (".NAME...tmp"),
// in `dir` only; links are removed, never followed. Gives how many went.
int removeStaleTemporaries(const std::string& dir);
// Creates the directory and its parents; true when it exists afterwards.
bool makeDirectories(const std::string& path);

// Another copy of the game owns this directory: every writeAtomic into it fails until allowed
// again. Kept for the whole process.
void refuseWritesIn(const std::string& dir);
void allowWritesIn(const std::string& dir);
bool writesRefusedIn(const std::string& dir);

}  // namespace storage
}  // namespace tg
