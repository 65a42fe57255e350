// The sprites' disk copies: the next start reuses them, and a changed or damaged copy is never
// drawn.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/SpriteCache.h"

namespace {

namespace fs = std::filesystem;

class SpriteCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("tg-sprite-cache-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "sprites");
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    fs::remove_all(root_);
  }
  void drawSvg(const std::string& colour) {
    std::ofstream(root_ / "sprites" / "dot.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect width='10' "
           "height='10' fill='"
        << colour << "'/></svg>";
  }
  // The red channel that a fresh cache (as at a new start) draws for the sprite.
  int redDrawn() {
    tg::SpriteCache cache(renderer_, (root_ / "sprites").string(), (root_ / "disk").string());
    SDL_Texture* t = cache.get("dot", 32, 32);
    if (!t) return -1;
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, t, nullptr, nullptr);
    SDL_RenderFlush(renderer_);
    return static_cast<uint8_t*>(target_->pixels)[0];
  }
  size_t copies() const {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(root_ / "disk"))
      if (e.path().extension() == ".px") ++n;
    return n;
  }

  fs::path root_;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(SpriteCacheTest, TheNextStartReusesTheCopyAndAChangedPictureIsDrawnAnew) {
  drawSvg("#ff0000");
  EXPECT_EQ(redDrawn(), 255);
  ASSERT_EQ(copies(), 1u);
  EXPECT_EQ(redDrawn(), 255);  // from the copy
  EXPECT_EQ(copies(), 1u);

  drawSvg("#000000");
  EXPECT_EQ(redDrawn(), 0) << "a copy of the old picture was drawn";
  EXPECT_EQ(copies(), 2u);
}

TEST_F(SpriteCacheTest, ADamagedCopyIsRasterisedAgain) {
  drawSvg("#ff0000");
  ASSERT_EQ(redDrawn(), 255);
  for (const auto& e : fs::directory_iterator(root_ / "disk")) fs::resize_file(e.path(), 100);
  EXPECT_EQ(redDrawn(), 255);
  for (const auto& e : fs::directory_iterator(root_ / "disk"))
    EXPECT_GT(fs::file_size(e.path()), 100u) << "the damaged copy was not replaced";
}

}  // namespace
