// The first frame kept from an earlier start: laid back into the window pixel for pixel, by the
// driver's blit on the GL path and straight into the window's pixels on the software renderer;
// never under another sum, and never from a damaged file; SDL draws after it as before.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/FirstFrame.h"
#include "tests/TempDir.h"
#include "tests/window/RendererWindow.h"

namespace {

constexpr Uint64 kSum = 0x5eed;

class FirstFrameTest : public tgtest::RendererWindowTest {
 protected:
  // A frame with something in every corner, so that one laid turned over or moved shows: a ground,
  // two areas and a translucent picture drawn over them.
  std::vector<Uint32> drawFrame() {
    fill(renderer_, {20, 40, 200, 255}, nullptr);
    const SDL_Rect top{0, 0, 30, 7}, bottom{kW - 11, kH - 5, 11, 5};
    fill(renderer_, {250, 10, 90, 255}, &top);
    fill(renderer_, {10, 250, 90, 255}, &bottom);
    std::vector<Uint32> px(16 * 16);
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0x80000000u | static_cast<Uint32>(i * 0x010307);
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
    SDL_UpdateTexture(t, nullptr, px.data(), 16 * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const SDL_Rect at{40, 30, 16, 16};
    SDL_RenderCopy(renderer_, t, nullptr, &at);
    std::vector<Uint32> frame = picture();
    SDL_DestroyTexture(t);
    return frame;
  }
  // The frame drawn and kept as a start keeps it, then the window wiped, as a next start finds it.
  std::vector<Uint32> keepAFrame() {
    std::vector<Uint32> frame = drawFrame();
    tg::FirstFrame kept(renderer_, folder_.path());
    EXPECT_TRUE(kept.usable());
    kept.read(kSum);
    kept.save();
    SDL_RenderPresent(renderer_);
    fill(renderer_, {0, 0, 0, 255}, nullptr);
    return frame;
  }
  std::vector<std::filesystem::path> keptFiles() const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(folder_.path())) out.push_back(e);
    return out;
  }

  tgtest::TempDir folder_{"tg-first-frame"};
};

TEST_P(FirstFrameTest, AKeptFrameIsLaidBackPixelForPixel) {
  const std::vector<Uint32> frame = keepAFrame();
  EXPECT_EQ(keptFiles().size(), 1u);
  tg::FirstFrame next(renderer_, folder_.path());
  EXPECT_FALSE(next.show(kSum + 1)) << "a frame made of something else";
  EXPECT_TRUE(next.show(kSum));
  EXPECT_EQ(picture(), frame);
}

// A window of another size, a folder not given, or a damaged file: nothing is laid, and the
// damaged file goes.
TEST_P(FirstFrameTest, NothingIsLaidThatWasNotKeptForThisWindow) {
  keepAFrame();
  EXPECT_FALSE(tg::FirstFrame(renderer_, "").show(kSum));
  SDL_Texture* other =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, kW, kH);
  ASSERT_NE(other, nullptr);
  SDL_SetRenderTarget(renderer_, other);
  EXPECT_FALSE(tg::FirstFrame(renderer_, folder_.path()).show(kSum)) << "drawn into a picture";
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyTexture(other);

  const std::filesystem::path file = keptFiles().at(0);
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(-3, std::ios::end);
    f.put('\x7f');
  }
  EXPECT_FALSE(tg::FirstFrame(renderer_, folder_.path()).show(kSum));
  EXPECT_FALSE(std::filesystem::exists(file));
}

// The lay leaves SDL's state as it was: a texture filled and copied after it, and a clipped
// fill, land as they would have.
TEST_P(FirstFrameTest, SdlsDrawingAfterTheLayIsAsBefore) {
  keepAFrame();
  const std::vector<Uint32> frame = drawFrame();
  fill(renderer_, {0, 0, 0, 255}, nullptr);
  const SDL_Rect clip{5, 5, 20, 10};
  SDL_RenderSetClipRect(renderer_, &clip);
  ASSERT_TRUE(tg::FirstFrame(renderer_, folder_.path()).show(kSum));
  fill(renderer_, {200, 180, 40, 255}, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  std::vector<Uint32> want = frame;
  for (int y = clip.y; y < clip.y + clip.h; ++y)
    for (int x = clip.x; x < clip.x + clip.w; ++x) want[y * kW + x] = 0xc8b428;
  EXPECT_EQ(picture(), want);
  SDL_RenderPresent(renderer_);
  // The frame drawn again after a lay, a texture made, filled and copied in it, lands as before.
  EXPECT_EQ(drawFrame(), frame);
}

INSTANTIATE_TEST_SUITE_P(Renderers, FirstFrameTest, ::testing::Values("software", "opengl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
