// A kept picture laid into the window by the driver's blit, on each renderer SDL offers under
// Xvfb: the window shows what SDL's own copy of the picture would, and SDL's drawing after it is
// clipped and placed as before.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/WindowBlit.h"
#include "tests/window/RendererWindow.h"

namespace {

constexpr int kPicW = 24, kPicH = 16;
constexpr SDL_Color kGround{20, 40, 200, 255};
constexpr SDL_Color kPaper{200, 180, 40, 255};
constexpr SDL_Color kMark{250, 10, 90, 255};
// Where the mark lies in the picture: its top left, so that a picture turned over shows.
constexpr SDL_Rect kMarkAt{1, 2, 6, 3};

Uint32 packed(SDL_Color c) {
  return Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b;
}

class WindowBlitTest : public tgtest::RendererWindowTest {
 protected:
  void TearDown() override {
    for (SDL_Texture* t : pictures_) SDL_DestroyTexture(t);
    RendererWindowTest::TearDown();
  }
  // A picture drawn by the renderer: its paper, and the mark in its top left corner.
  SDL_Texture* keptPicture(SDL_Color paper) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                       kPicW, kPicH);
    EXPECT_NE(t, nullptr) << SDL_GetError();
    SDL_Texture* into = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    fill(renderer_, paper, nullptr);
    fill(renderer_, kMark, &kMarkAt);
    SDL_SetRenderTarget(renderer_, into);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    pictures_.push_back(t);
    return t;
  }
  // Lays the picture as the glows are: by the blit where it copies, else by SDL's own copy.
  void lay(tg::WindowBlit& blit, SDL_Texture* t, const SDL_Rect& at) {
    if (blit.copy(t, at)) {
      ++blits_;
      return;
    }
    SDL_RenderSetClipRect(renderer_, &at);
    SDL_RenderCopy(renderer_, t, nullptr, &at);
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  static void paint(std::vector<Uint32>& px, const SDL_Rect& r, SDL_Color c) {
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) px[y * kW + x] = packed(c);
  }
  // The ground with the picture of this paper at `at`.
  static std::vector<Uint32> expected(const SDL_Rect& at, SDL_Color paper) {
    std::vector<Uint32> px(kW * kH, packed(kGround));
    paint(px, at, paper);
    paint(px, {at.x + kMarkAt.x, at.y + kMarkAt.y, kMarkAt.w, kMarkAt.h}, kMark);
    return px;
  }
  // The blit is what the GL path takes; the software renderer draws the copy itself.
  bool glPath() const { return std::string(GetParam()) == "opengl"; }

  std::vector<SDL_Texture*> pictures_;
  int blits_ = 0;
};

TEST_P(WindowBlitTest, APictureShowsWhereSdlWouldCopyIt) {
  tg::WindowBlit blit(renderer_);
  SDL_Texture* t = keptPicture(kPaper);
  // Pictures at the window's corners, then one within: each frame drawn anew.
  for (const SDL_Rect at :
       {SDL_Rect{0, 0, kPicW, kPicH}, SDL_Rect{kW - kPicW, kH - kPicH, kPicW, kPicH},
        SDL_Rect{37, 21, kPicW, kPicH}}) {
    fill(renderer_, kGround, nullptr);
    lay(blit, t, at);
    EXPECT_EQ(picture(), expected(at, kPaper)) << "at " << at.x << "," << at.y;
    SDL_RenderPresent(renderer_);
  }
  EXPECT_EQ(blits_, glPath() ? 3 : 0);
}

// SDL keeps its own record of the state it set: after a blit its clip rectangle still clips, and
// a picture laid into a texture of the renderer is left to SDL's copy.
TEST_P(WindowBlitTest, SdlsDrawingAfterABlitIsAsBefore) {
  tg::WindowBlit blit(renderer_);
  SDL_Texture* t = keptPicture(kPaper);
  const SDL_Rect at{50, 30, kPicW, kPicH};
  const SDL_Rect clip{5, 5, 20, 10};
  fill(renderer_, kGround, nullptr);
  SDL_RenderSetClipRect(renderer_, &clip);
  fill(renderer_, kGround, nullptr);  // drawn with the clip, before the blit
  EXPECT_EQ(blit.copy(t, at), glPath());
  if (!glPath()) {
    lay(blit, t, at);
    SDL_RenderSetClipRect(renderer_, &clip);
  }
  fill(renderer_, kMark, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  std::vector<Uint32> want = expected(at, kPaper);
  paint(want, clip, kMark);
  EXPECT_EQ(picture(), want);
  SDL_RenderPresent(renderer_);

  SDL_Texture* into =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, kW, kH);
  ASSERT_NE(into, nullptr);
  pictures_.push_back(into);
  SDL_SetRenderTarget(renderer_, into);
  EXPECT_FALSE(blit.copy(t, at)) << "the frame is drawn into a texture";
  SDL_SetRenderTarget(renderer_, nullptr);
  EXPECT_FALSE(blit.copy(t, {0, 0, kPicW * 2, kPicH})) << "a copy that scales";
}

// A picture forgotten and destroyed: the next one, though SDL may give it the same address, shows
// its own pixels.
TEST_P(WindowBlitTest, APictureMadeAfterOneForgottenShowsItsOwnPixels) {
  tg::WindowBlit blit(renderer_);
  const SDL_Rect at{10, 40, kPicW, kPicH};
  SDL_Texture* first = keptPicture(kPaper);
  fill(renderer_, kGround, nullptr);
  lay(blit, first, at);
  SDL_RenderPresent(renderer_);
  blit.forget(first);
  SDL_DestroyTexture(first);
  pictures_.clear();
  constexpr SDL_Color kOther{30, 220, 120, 255};
  SDL_Texture* second = keptPicture(kOther);
  fill(renderer_, kGround, nullptr);
  lay(blit, second, at);
  EXPECT_EQ(picture(), expected(at, kOther));
  SDL_RenderPresent(renderer_);
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowBlitTest, ::testing::Values("software", "opengl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
