#pragma once

// A small window with a renderer of the driver each test is given ("software", "opengl"), under
// a virtual screen, for the tests of what the window's drawing leaves in it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/window/GameWindow.h"

namespace tgtest {

class RendererWindowTest : public ::testing::TestWithParam<const char*> {
 protected:
  static constexpr int kW = 120, kH = 80;

  // One virtual screen and one start of SDL's video for every renderer and every suite of the
  // process: SDL is never quit, since its closing unloads the X11 and GL libraries it opened, and
  // what they keep for the life of the process would then be counted as leaks that no name can
  // tell apart from ours. The screen goes as the process ends; SDL, still connected to it, makes
  // no call after the tests.
  static void SetUpTestSuite() {
    if (display_) return;
    display_ = new GameWindow;
    if (display_->startDisplay()) videoUp_ = SDL_Init(SDL_INIT_VIDEO) == 0;
    std::atexit([] {
      delete display_;
      display_ = nullptr;
    });
  }
  void SetUp() override {
    ASSERT_TRUE(videoUp_) << "Xvfb or SDL's video did not start: " << SDL_GetError();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam());
    window_ = SDL_CreateWindow("renderer", 0, 0, kW, kH, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) GTEST_SKIP() << GetParam() << " renderer: " << SDL_GetError();
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }
  // Fills `at` (all of the target when none) with an opaque colour, replacing what was there.
  static void fill(SDL_Renderer* r, SDL_Color c, const SDL_Rect* at) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(r, at);
  }
  // What the frame drew, read from where it was drawn, before it is presented: 0xRRGGBB a pixel.
  std::vector<Uint32> picture() {
    std::vector<Uint32> px(kW * kH);
    EXPECT_EQ(SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4),
              0);
    for (Uint32& p : px) p &= 0xffffff;
    return px;
  }

  static inline GameWindow* display_ = nullptr;
  static inline bool videoUp_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace tgtest
