#include "platform/sdl/ImageCalls.h"

#include "platform/sdl/LibraryVersion.h"

#if defined(TG_LATE_IMAGE)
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

}  // namespace

const ImageCalls* ImageCalls::get(std::string* why) {
  static ImageCalls calls{};
  static std::string failure;
  static const bool ok = fill(calls, failure);
  if (!ok && why) *why = failure;
  return ok ? &calls : nullptr;
}

std::string ImageCalls::version() {
#if defined(TG_LATE_IMAGE)
#if defined(TG_LATE_IMAGE_LINK)
  if (std::string v = versionOfLinkedFile(TG_LATE_IMAGE_LINK, SDL_IMAGE_MAJOR_VERSION); !v.empty())
    return v;
#endif
  return dottedVersion(SDL_IMAGE_MAJOR_VERSION, SDL_IMAGE_MINOR_VERSION, SDL_IMAGE_PATCHLEVEL);
#else
  const SDL_version* v = IMG_Linked_Version();
  return dottedVersion(v->major, v->minor, v->patch);
#endif
}

}  // namespace tg
