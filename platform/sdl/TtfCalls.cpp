/*
 * Fills one process-wide table of SDL2_ttf calls, which TextCache draws through. With TG_LATE_TTF
 * the table is looked up by name in a library opened on demand; otherwise it holds the linked
 * functions' addresses and closing does nothing.
 */
#include "platform/sdl/TtfCalls.h"

#include "platform/sdl/LibraryVersion.h"

#if defined(TG_LATE_TTF)
#include "platform/sdl/LateCalls.h"
#endif

namespace tg {

#if defined(TG_LATE_TTF)
namespace {

// Stops at the first name not found, so a call added to TtfCalls needs a lookup here too.
bool find(LateLibrary& library, TtfCalls& calls) {
  return library.find(calls.init, "TTF_Init") && library.find(calls.quit, "TTF_Quit") &&
         library.find(calls.openFont, "TTF_OpenFont") &&
         library.find(calls.closeFont, "TTF_CloseFont") &&
         library.find(calls.setFontWrappedAlign, "TTF_SetFontWrappedAlign") &&
         library.find(calls.setFontSize, "TTF_SetFontSize") &&
         library.find(calls.renderUtf8BlendedWrapped, "TTF_RenderUTF8_Blended_Wrapped");
}

LateCalls<TtfCalls>& late() {
  static LateCalls<TtfCalls> calls(TG_LATE_TTF, &find);
  return calls;
}

}  // namespace

const TtfCalls* TtfCalls::get(std::string* why) {
  return late().get(why);
}

void TtfCalls::close() {
  late().close();
}

bool TtfCalls::open() {
  return late().open();
}
#else
const TtfCalls* TtfCalls::get(std::string*) {
  // Filled by position, in the order the members are declared; one left off the end would be null.
  static const TtfCalls calls{&TTF_Init,
                              &TTF_Quit,
                              &TTF_OpenFont,
                              &TTF_CloseFont,
                              &TTF_SetFontWrappedAlign,
                              &TTF_SetFontSize,
                              &TTF_RenderUTF8_Blended_Wrapped};
  return &calls;
}

void TtfCalls::close() {}

bool TtfCalls::open() {
  return true;
}
#endif

std::string TtfCalls::version() {
#if defined(TG_LATE_TTF)
#if defined(TG_LATE_TTF_LINK)
  // TextCache hashes this version into its disk keys, so a different one makes texts be drawn
  // anew. An empty answer falls back to the version of the headers compiled against.
  if (std::string v = versionOfLinkedFile(TG_LATE_TTF_LINK, SDL_TTF_MAJOR_VERSION); !v.empty())
    return v;
#endif
  return dottedVersion(SDL_TTF_MAJOR_VERSION, SDL_TTF_MINOR_VERSION, SDL_TTF_PATCHLEVEL);
#else
  const SDL_version* v = TTF_Linked_Version();
  return dottedVersion(v->major, v->minor, v->patch);
#endif
}

}  // namespace tg
