#include "platform/sdl/ImageCalls.h"

#include <cstdio>

#if defined(TG_LATE_IMAGE)
#include <unistd.h>

#include "platform/sdl/LateLibrary.h"
#endif

namespace tg {

namespace {

bool fill(ImageCalls& calls, std::string& why) {
#if defined(TG_LATE_IMAGE)
  static LateLibrary library(TG_LATE_IMAGE);
  const bool all = library.find(calls.loadSizedSvgRw, "IMG_LoadSizedSVG_RW");
  why = library.failure();
  return all;
#else
  why.clear();
  calls.loadSizedSvgRw = &IMG_LoadSizedSVG_RW;
  return true;
#endif
}

std::string dotted(int major, int minor, int patch) {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

}  // namespace

const ImageCalls* ImageCalls::get(std::string* why) {
  static ImageCalls calls{};
  static std::string failure;
  static const bool ok = fill(calls, failure);
  if (!ok && why) *why = failure;
  return ok ? &calls : nullptr;
}

std::string ImageCalls::versionInFileName(const std::string& name) {
  const size_t so = name.rfind(".so.0.");
  if (so == std::string::npos) return {};
  unsigned minor = 0, patch = 0;
  char more = 0;
  if (std::sscanf(name.c_str() + so + 6, "%u.%u%c", &minor, &patch, &more) != 2 ||
      minor % 100 != 0 || name.find_first_not_of("0123456789.", so + 6) != std::string::npos)
    return {};
  return dotted(SDL_IMAGE_MAJOR_VERSION, static_cast<int>(minor / 100), static_cast<int>(patch));
}

std::string ImageCalls::version() {
#if defined(TG_LATE_IMAGE)
#if defined(TG_LATE_IMAGE_LINK)
  char target[256];
  const ssize_t n = ::readlink(TG_LATE_IMAGE_LINK, target, sizeof target - 1);
  if (n > 0)
    if (std::string v = versionInFileName(std::string(target, static_cast<size_t>(n))); !v.empty())
      return v;
#endif
  return dotted(SDL_IMAGE_MAJOR_VERSION, SDL_IMAGE_MINOR_VERSION, SDL_IMAGE_PATCHLEVEL);
#else
  const SDL_version* v = IMG_Linked_Version();
  return dotted(v->major, v->minor, v->patch);
#endif
}

}  // namespace tg
