#pragma once

// The scene's renderer drawing on a software canvas of 540 x 960 over a world of one piece, with
// the pictures' sources in a folder of its own (and their kept copies under it, when asked), for
// the tests of what the renderer draws or sums without a window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/World.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"
#include "tests/TempDir.h"
#include "tests/window/SoftwareCanvas.h"

namespace tgtest {

class OnePieceScene : public ::testing::Test {
 protected:
  static constexpr int kW = 540, kH = 960;

  // The folder's name starts with `label`; `keepCopies` keeps the pictures and texts on disk.
  OnePieceScene(const char* label, bool keepCopies)
      : folder_(label), keptDir_(keepCopies ? folder_.path() + "/kept" : std::string()) {}

  // Writes the picture `name` of a 10 x 10 view box drawn by `body`.
  void svg(const std::string& name, const std::string& body) {
    std::ofstream(folder_.path() + "/" + name + ".svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>" << body << "</svg>";
  }

  TempDir folder_;
  std::string keptDir_;
  SoftwareCanvas<kW, kH> canvas_;
  SDL_Renderer* renderer_ = canvas_.renderer;
  tg::SpriteCache sprites_{renderer_, folder_.path(), keptDir_};
  tg::TextCache texts_{renderer_, folder_.path() + "/no-font.ttf", keptDir_};
  tg::SceneRenderer scene_{renderer_, sprites_, texts_};
  tg::HeadlessServices services_{folder_.path()};
  tg::World world_{services_};
  tg::GameObject& piece_ = world_.create("piece");
};

}  // namespace tgtest
