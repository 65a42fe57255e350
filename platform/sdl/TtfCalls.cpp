#include "platform/sdl/TtfCalls.h"

#include "platform/sdl/LibraryVersion.h"

#if defined(TG_LATE_TTF)
#include "platform/sdl/LateLibrary.h"
#endif

namespace tg {

namespace {

bool fill(TtfCalls& calls, std::string& why) {
#if defined(TG_LATE_TTF)
  static LateLibrary library(TG_LATE_TTF);
  const bool all = library.find(calls.init, "TTF_Init") && library.find(calls.quit, "TTF_Quit") &&
                   library.find(calls.openFont, "TTF_OpenFont") &&
                   library.find(calls.closeFont, "TTF_CloseFont") &&
                   library.find(calls.setFontWrappedAlign, "TTF_SetFontWrappedAlign") &&
                   library.find(calls.setFontSize, "TTF_SetFontSize") &&
                   library.find(calls.renderUtf8BlendedWrapped, "TTF_RenderUTF8_Blended_Wrapped");
  why = library.failure();
  return all;
#else
  why.clear();
  calls.init = &TTF_Init;
  calls.quit = &TTF_Quit;
  calls.openFont = &TTF_OpenFont;
  calls.closeFont = &TTF_CloseFont;
  calls.setFontWrappedAlign = &TTF_SetFontWrappedAlign;
  calls.setFontSize = &TTF_SetFontSize;
  calls.renderUtf8BlendedWrapped = &TTF_RenderUTF8_Blended_Wrapped;
  return true;
#endif
}

}  // namespace

const TtfCalls* TtfCalls::get(std::string* why) {
  static TtfCalls calls{};
  static std::string failure;
  static const bool ok = fill(calls, failure);
  if (!ok && why) *why = failure;
  return ok ? &calls : nullptr;
}

std::string TtfCalls::version() {
#if defined(TG_LATE_TTF)
#if defined(TG_LATE_TTF_LINK)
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
