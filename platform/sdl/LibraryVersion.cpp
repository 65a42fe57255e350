/*
 * Works out a library's version from the name of the file its link points to.
 */
#include "platform/sdl/LibraryVersion.h"

#include <unistd.h>

#include <cstdio>

namespace tg {

std::string dottedVersion(int major, int minor, int patch) {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

std::string versionInFileName(const std::string& name, int major) {
  const size_t so = name.rfind(".so.0.");
  if (so == std::string::npos) return {};
  unsigned minor = 0, patch = 0;
  char more = 0;
  // Just two conversions may succeed: a third means that something follows the patch number.
  // "600.3" passes and gives 6 and 3; "650.3" fails, as 650 is no multiple of 100.
  if (std::sscanf(name.c_str() + so + 6, "%u.%u%c", &minor, &patch, &more) != 2 ||
      minor % 100 != 0 || name.find_first_not_of("0123456789.", so + 6) != std::string::npos)
    return {};
  return dottedVersion(major, static_cast<int>(minor / 100), static_cast<int>(patch));
}

std::string versionOfLinkedFile(const char* path, int major) {
  char target[256];
  // readlink() writes no terminating zero, so the string is built from the length it returns.
  const ssize_t n = ::readlink(path, target, sizeof target - 1);
  return n > 0 ? versionInFileName(std::string(target, static_cast<size_t>(n)), major)
               : std::string();
}

}  // namespace tg
