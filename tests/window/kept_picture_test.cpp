// The picture kept between frames, on each renderer SDL offers under Xvfb: frames that draw only
// a part over the frame before present the same picture as frames drawn whole, and no mark of the
// window's test is left in the picture once it is known whether the window keeps its pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/KeptPicture.h"
#include "tests/window/RendererWindow.h"

namespace {

constexpr SDL_Color kGround{20, 40, 200, 255};

// Frame n adds one square of its own colour; a frame drawn whole draws the ground and every square
// so far.
SDL_Rect squareOf(int n) {
  return {10 + 20 * n, 10 + 10 * (n % 3), 16, 16};
}
SDL_Color colourOf(int n) {
  return {static_cast<Uint8>(60 + 30 * n), static_cast<Uint8>(200 - 25 * n), 40, 255};
}
Uint32 packed(SDL_Color c) {
  return Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b;
}

class KeptPictureTest : public tgtest::RendererWindowTest {
 protected:
  std::vector<Uint32> expected(int upTo) {
    std::vector<Uint32> px(kW * kH, packed(kGround));
    for (int n = 0; n <= upTo; ++n) {
      const SDL_Rect s = squareOf(n);
      for (int y = s.y; y < s.y + s.h; ++y)
        for (int x = s.x; x < s.x + s.w; ++x) px[y * kW + x] = packed(colourOf(n));
    }
    return px;
  }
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
