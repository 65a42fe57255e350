#pragma once

#include <optional>
#include <string>

namespace tg {

// Files in the persistent-data directory.
namespace storage {

// The whole file, or nothing when it does not exist or cannot be read.
std::optional<std::string> read(const std::string& path);
bool exists(const std::string& path);
// Writes the file whole: to a temporary file in the same directory, flushed to disk, renamed over
// the old one, then the directory is flushed. On failure the old file is left as it was and false
// is returned.
// `durable` false skips the flushes, for caches that may be lost but must never be read half-made.
bool writeAtomic(const std::string& path, const std::string& content, bool durable = true);
// Creates the directory and its parents; true when it exists afterwards.
bool makeDirectories(const std::string& path);

}  // namespace storage
}  // namespace tg
