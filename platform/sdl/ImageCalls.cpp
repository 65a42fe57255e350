/*
 * Hands out SDL2_image's SVG rasteriser, either looked up in a library opened on demand and closed
 * again, or taken straight from the linked-in one, as the build chooses.
 */
#include "platform/sdl/ImageCalls.h"

#include "platform/sdl/LibraryVersion.h"

#if defined(TG_LATE_IMAGE)
#include "platform/sdl/LateCalls.h"
#endif

namespace tg {

#if defined(TG_LATE_IMAGE)
namespace {

// Built at the first call and shared by get(), close() and open(), so that all three act on the
// same library.
LateCalls<ImageCalls>& late() {
  static LateCalls<ImageCalls> calls(TG_LATE_IMAGE, [](LateLibrary& library, ImageCalls& c) {
    return library.find(c.loadSizedSvgRw, "IMG_LoadSizedSVG_RW");
  });
  return calls;
}

}  // namespace

const ImageCalls* ImageCalls::get(std::string* why) {
  return late().get(why);
}

void ImageCalls::close() {
  late().close();
}

bool ImageCalls::open() {
  return late().open();
}
#else
const ImageCalls* ImageCalls::get(std::string*) {
  static const ImageCalls calls{&IMG_LoadSizedSVG_RW};
  return &calls;
}

void ImageCalls::close() {}

bool ImageCalls::open() {
  return true;
}
#endif

std::string ImageCalls::version() {
#if defined(TG_LATE_IMAGE)
#if defined(TG_LATE_IMAGE_LINK)
  // A link that cannot be read, or a name that tells no version, gives an empty string and falls
  // through to the headers' numbers.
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
