// The libraries the game opens once it needs them: a missing one, or a missing call, is told and
// never called; one closed is opened again at the next ask; the rasteriser's and the font
// engine's versions, which key the disk copies, are read from their files' names without opening
// them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/ImageCalls.h"
#include "platform/sdl/LateCalls.h"
#include "platform/sdl/LateLibrary.h"
#include "platform/sdl/LibraryVersion.h"
#include "platform/sdl/TtfCalls.h"

namespace {

TEST(LateLibrary, AMissingLibraryOrCallIsToldNeverCalled) {
  tg::LateLibrary missing("libtg-no-such-library.so.0");
  EXPECT_FALSE(missing.loaded());
  EXPECT_FALSE(missing.failure().empty());
  void (*fn)() = nullptr;
  EXPECT_FALSE(missing.find(fn, "SDL_Init"));
  EXPECT_EQ(fn, nullptr);

  tg::LateLibrary sdl("libSDL2-2.0.so.0");
  ASSERT_TRUE(sdl.loaded()) << sdl.failure();
  decltype(&SDL_GetPlatform) platform = nullptr;
  ASSERT_TRUE(sdl.find(platform, "SDL_GetPlatform"));
  EXPECT_STREQ(platform(), SDL_GetPlatform());
  EXPECT_FALSE(sdl.find(fn, "SDL_NoSuchCall"));
  EXPECT_FALSE(sdl.failure().empty());
}

struct PlatformCalls {
  decltype(&SDL_GetPlatform) platform;
};
bool findPlatform(tg::LateLibrary& library, PlatformCalls& calls) {
  return library.find(calls.platform, "SDL_GetPlatform");
}

TEST(LateLibrary, ClosedCallsOpenAgainAtTheNextAskAndAMissingLibraryIsToldEveryTime) {
  tg::LateCalls<PlatformCalls> sdl("libSDL2-2.0.so.0", &findPlatform);
  EXPECT_FALSE(sdl.open());
  sdl.close();  // nothing to close yet
  for (int again = 0; again < 3; ++again) {
    std::string why;
    const PlatformCalls* calls = sdl.get(&why);
    ASSERT_NE(calls, nullptr) << why;
    EXPECT_TRUE(why.empty());
    EXPECT_TRUE(sdl.open());
    EXPECT_EQ(sdl.get(nullptr), calls);
    EXPECT_STREQ(calls->platform(), SDL_GetPlatform());
    sdl.close();
    EXPECT_FALSE(sdl.open());
    EXPECT_EQ(calls->platform, nullptr) << "a closed library's call kept";
  }

  tg::LateCalls<PlatformCalls> missing("libtg-no-such-library.so.0", &findPlatform);
  std::string first, second;
  EXPECT_EQ(missing.get(&first), nullptr);
  EXPECT_FALSE(first.empty());
  missing.close();
  EXPECT_EQ(missing.get(&second), nullptr);
  EXPECT_EQ(second, first);
  EXPECT_FALSE(missing.open());
}

TEST(LateLibrary, TheRasterisersVersionComesFromItsFileName) {
  struct Case {
    const char* name;
    const char* version;
  };
  const Case cases[] = {
      {"libSDL2_image-2.0.so.0.600.3", "2.6.3"},
      {"libSDL2_image-2.0.so.0.800.0", "2.8.0"},
      {"libSDL2_image-2.0.so.0.1000.12", "2.10.12"},
      {"libSDL2_image-2.0.so.0", ""},        // the name alone tells no version
      {"libSDL2_image-2.0.so.0.601.0", ""},  // not the scheme of SDL2's libraries
      {"libSDL2_image-2.0.so.0.600.3.bak", ""},
      {"libSDL2_image-2.0.0.dylib", ""},
      {"libSDL2_ttf-2.0.so.0.2000.2", "2.20.2"},  // the font engine's, named alike
  };
  for (const Case& c : cases) EXPECT_EQ(tg::versionInFileName(c.name, 2), c.version) << c.name;
  const std::string v = tg::ImageCalls::version();
  EXPECT_EQ(v.find_first_not_of("0123456789."), std::string::npos) << v;
  EXPECT_EQ(v.substr(0, 2), "2.") << v;
  const std::string ttf = tg::TtfCalls::version();
  EXPECT_EQ(ttf.find_first_not_of("0123456789."), std::string::npos) << ttf;
  EXPECT_EQ(ttf.substr(0, 2), "2.") << ttf;
}

}  // namespace
