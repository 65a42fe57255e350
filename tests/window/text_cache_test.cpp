// The texts' disk copies: a text read back from its copy draws exactly as the font engine drew
// it, without starting the engine; a changed font or a damaged copy is drawn anew. The engine is
// held only while frames draw texts anew.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/TextCache.h"
#include "platform/sdl/TtfCalls.h"
#include "tests/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Text {
  const char* text;
  int size;
  SDL_Color color;
  int wrap;
};
const Text kTexts[] = {
    {"Tigers & Goats", 40, {255, 240, 200, 255}, 0},
    {"Goats win when no tiger can move: a long line wraps", 24, {20, 30, 40, 255}, 200},
    {"half seen", 30, {200, 0, 0, 128}, 0},
};

class TextCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(TG_FONT_PATH, font_);
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 320, 160, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
  }
  // What a fresh cache (as at a new start) draws for the text, and whether it started the font
  // engine to draw it.
  std::vector<uint8_t> drawn(const Text& t, bool* engine) {
    tg::TextCache cache(renderer_, font_.string(), disk_.string());
    EXPECT_TRUE(cache.ok());
    std::vector<uint8_t> out = drawnBy(cache, t);
    *engine = cache.engineStarted();
    return out;
  }
  // What the cache draws for the text.
  std::vector<uint8_t> drawnBy(tg::TextCache& cache, const Text& t) {
    SDL_Texture* texture = cache.get(t.text, t.size, t.color, t.wrap);
    if (!texture) return {};
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_SetRenderDrawColor(renderer_, 90, 60, 30, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect at{4, 4, w, h};
    SDL_RenderCopy(renderer_, texture, nullptr, &at);
    SDL_RenderFlush(renderer_);
    const auto* p = static_cast<const uint8_t*>(target_->pixels);
    std::vector<uint8_t> out(p, p + static_cast<size_t>(target_->pitch) * target_->h);
    out.push_back(static_cast<uint8_t>(w));
    out.push_back(static_cast<uint8_t>(h));
    return out;
  }
  size_t copies() const {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(disk_)) n += e.path().extension() == ".px";
    return n;
  }

  tgtest::TempDir root_{tgtest::TempDir::forTest("text-cache")};
  fs::path font_ = root_ / "font.ttf";
  fs::path disk_ = root_ / "disk";
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(TextCacheTest, ACopyDrawsAsTheFontEngineDidWithoutStartingIt) {
  size_t kept = 0;
  for (const Text& t : kTexts) {
    bool engine = false;
    const std::vector<uint8_t> first = drawn(t, &engine);
    ASSERT_FALSE(first.empty()) << t.text;
    EXPECT_TRUE(engine) << t.text;
    EXPECT_EQ(copies(), ++kept) << t.text;
    EXPECT_EQ(drawn(t, &engine), first) << t.text;
    EXPECT_FALSE(engine) << t.text << ": drawn again, not read from its copy";
  }
}

TEST_F(TextCacheTest, AChangedFontOrADamagedCopyIsDrawnAnew) {
  const Text& t = kTexts[0];
  bool engine = false;
  const std::vector<uint8_t> first = drawn(t, &engine);
  ASSERT_EQ(copies(), 1u);

  fs::last_write_time(font_, fs::last_write_time(font_) - std::chrono::hours(1));
  EXPECT_EQ(drawn(t, &engine), first);
  EXPECT_TRUE(engine) << "the copy of another font's text was used";
  EXPECT_EQ(copies(), 2u);

  for (const auto& e : fs::directory_iterator(disk_))
    if (e.path().extension() == ".px") fs::resize_file(e.path(), fs::file_size(e.path()) - 1);
  EXPECT_EQ(drawn(t, &engine), first);
  EXPECT_TRUE(engine) << "a damaged copy was read";
  EXPECT_EQ(drawn(t, &engine), first);
  EXPECT_FALSE(engine) << "the damaged copy was not replaced";
}

// Whether a library of this name is mapped in the process.
bool mapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("/" + library) != std::string::npos) return true;
  return false;
}

// A frame that drew no new text stops the engine and closes its library (with FreeType and the
// shapers), unless another cache still holds it; the next text starts it again and draws the same.
TEST_F(TextCacheTest, AFrameWithoutANewTextStopsTheEngineAndTheNextStartsItAgain) {
  // Where the build links the font engine it is mapped before any cache starts it.
  const bool late = !mapped("libSDL2_ttf");
  tg::TextCache cache(renderer_, font_.string());  // no disk: every new text is drawn
  const std::vector<uint8_t> first = drawnBy(cache, kTexts[0]);
  ASSERT_FALSE(first.empty());
  cache.rest();  // the frame that drew it
  EXPECT_TRUE(cache.engineStarted());
  cache.rest();
  EXPECT_FALSE(cache.engineStarted());
  if (late) {
    EXPECT_FALSE(tg::TtfCalls::open());
    EXPECT_FALSE(mapped("libSDL2_ttf"));
    EXPECT_FALSE(mapped("libharfbuzz"));
    EXPECT_FALSE(mapped("libfreetype"));
  }
  EXPECT_EQ(drawnBy(cache, kTexts[0]), first) << "the kept texture";
  EXPECT_FALSE(cache.engineStarted());

  for (int again = 0; again < 3; ++again) {
    cache.clear();
    EXPECT_EQ(drawnBy(cache, kTexts[0]), first) << again;
    EXPECT_TRUE(cache.engineStarted());
    EXPECT_FALSE(drawnBy(cache, kTexts[1]).empty()) << "another size, wrapped";
    cache.rest();
    cache.rest();
    EXPECT_FALSE(cache.engineStarted());
  }

  // Another cache's engine holds the library through this one's rest.
  tg::TextCache other(renderer_, font_.string());
  ASSERT_FALSE(drawnBy(other, kTexts[2]).empty());
  cache.clear();
  ASSERT_EQ(drawnBy(cache, kTexts[0]), first);
  cache.rest();
  cache.rest();
  EXPECT_FALSE(cache.engineStarted());
  EXPECT_TRUE(other.engineStarted());
  EXPECT_TRUE(tg::TtfCalls::open());
  EXPECT_FALSE(drawnBy(other, kTexts[1]).empty());
}

}  // namespace
