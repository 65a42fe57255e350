// The picture kept between frames, on each renderer SDL offers under Xvfb: frames that draw only
// a part over the frame before present the same picture as frames drawn whole, and no mark of the
// window's test is left in the picture once it is known whether the window keeps its pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/KeptPicture.h"
#include "tests/window/GameWindow.h"

namespace {

constexpr int kW = 120, kH = 80;
constexpr SDL_Color kGround{20, 40, 200, 255};

// Frame n adds one square of its own colour; a frame drawn whole draws the ground and every square
// so far.
SDL_Rect squareOf(int n) {
  return {10 + 20 * n, 10 + 10 * (n % 3), 16, 16};
}
SDL_Color colourOf(int n) {
  return {static_cast<Uint8>(60 + 30 * n), static_cast<Uint8>(200 - 25 * n), 40, 255};
}
void fill(SDL_Renderer* r, SDL_Color c, const SDL_Rect* at) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
  SDL_RenderFillRect(r, at);
}
Uint32 packed(SDL_Color c) {
  return Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b;
}

class KeptPictureTest : public ::testing::TestWithParam<const char*> {
 protected:
  // One virtual screen and one start of SDL's video for every renderer: SDL is never quit, since
  // its closing unloads the X11 and GL libraries it opened, and what they keep for the life of
  // the process would then be counted as leaks that no name can tell apart from ours.
  static void SetUpTestSuite() {
    display_ = new tgtest::GameWindow;
    if (display_->startDisplay()) videoUp_ = SDL_Init(SDL_INIT_VIDEO) == 0;
  }
  // The screen goes with the suite; SDL, still connected to it, makes no call after the tests.
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(videoUp_) << "Xvfb or SDL's video did not start: " << SDL_GetError();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam());
    window_ = SDL_CreateWindow("kept", 0, 0, kW, kH, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) GTEST_SKIP() << GetParam() << " renderer: " << SDL_GetError();
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }
  // What the frame drew, read from where it was drawn, before it is presented.
  std::vector<Uint32> picture() {
    std::vector<Uint32> px(kW * kH);
    EXPECT_EQ(SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4),
              0);
    for (Uint32& p : px) p &= 0xffffff;
    return px;
  }
  std::vector<Uint32> expected(int upTo) {
    std::vector<Uint32> px(kW * kH, packed(kGround));
    for (int n = 0; n <= upTo; ++n) {
      const SDL_Rect s = squareOf(n);
      for (int y = s.y; y < s.y + s.h; ++y)
        for (int x = s.x; x < s.x + s.w; ++x) px[y * kW + x] = packed(colourOf(n));
    }
    return px;
  }

  static inline tgtest::GameWindow* display_ = nullptr;
  static inline bool videoUp_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_P(KeptPictureTest, FramesDrawnInPartShowTheWholePicture) {
  tg::KeptPicture kept(renderer_);
  int whole = 0;
  for (int n = 0; n < 5; ++n) {
    if (kept.begin()) {
      const SDL_Rect s = squareOf(n);
      fill(renderer_, colourOf(n), &s);
    } else {
      ++whole;
      fill(renderer_, kGround, nullptr);
      for (int k = 0; k <= n; ++k) {
        const SDL_Rect s = squareOf(k);
        fill(renderer_, colourOf(k), &s);
      }
    }
    const std::vector<Uint32> seen = picture();
    EXPECT_EQ(seen[0], packed(kGround)) << "the corner at frame " << n;
    EXPECT_EQ(seen, expected(n)) << "frame " << n;
    kept.present();
  }
  EXPECT_LE(whole, 2) << "the first frame, and one more where the window keeps its pixels";
}

// The first frame is drawn whole whatever the window does with its pixels: it goes straight into
// the window, and no texture of the window's size is made for it.
TEST_P(KeptPictureTest, TheFirstFrameGoesStraightIntoTheWindow) {
  tg::KeptPicture kept(renderer_);
  EXPECT_FALSE(kept.begin());
  EXPECT_EQ(SDL_GetRenderTarget(renderer_), nullptr);
  EXPECT_FALSE(kept.throughTarget());
  fill(renderer_, kGround, nullptr);
  EXPECT_EQ(picture(), expected(-1));
  kept.present();
}

INSTANTIATE_TEST_SUITE_P(Renderers, KeptPictureTest, ::testing::Values("software", "opengl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
