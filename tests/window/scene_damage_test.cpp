// What the renderer draws again: only what a player could see change. A piece gliding the last
// fraction of a pixel to its point, or a tint easing by less than a colour step, draws nothing, so
// a screen that has come to rest stops presenting frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Widgets.h"
#include "tests/window/OnePieceScene.h"

namespace {

// Half the reference screen (the canvas is 540 x 960): one pixel is two units.
constexpr float kPixelsPerUnit = 0.5f;
// A piece whose edges fall on whole pixels where it rests.
constexpr tg::Vec2 kRest{500, 1000};

class SceneDamageTest : public tgtest::OnePieceScene {
 protected:
  SceneDamageTest() : OnePieceScene("tg-scene-damage", false) {}
  void SetUp() override {
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    scene_.resize(kW, kH);
    piece_.size = {100, 100};
    piece_.setPosition(kRest);
    piece_.add<tg::Image>("goat");
    piece_.add<tg::Text>("4").color = {1, 1, 1, 1};
    scene_.damage(world_);  // the first frame is drawn whole
  }
  bool drawsAgain() { return !scene_.damage(world_).empty(); }
};

TEST_F(SceneDamageTest, OnlyAChangeAPlayerCanSeeDrawsAgain) {
  struct Case {
    const char* what;
    std::function<void(tg::GameObject&)> change;
    bool seen;
  };
  const Case cases[] = {
      {"a fifth of a pixel to the right",
       [](tg::GameObject& o) {
         o.setPosition(kRest + tg::Vec2{0.4f, 0});
       },
       false},
      {"two pixels down",
       [](tg::GameObject& o) {
         o.setPosition(kRest + tg::Vec2{0, 4});
       },
       true},
      {"a tenth of a colour step fainter",
       [](tg::GameObject& o) { o.get<tg::Image>()->tint.a -= 0.0004f; }, false},
      {"three colour steps fainter",
       [](tg::GameObject& o) { o.get<tg::Image>()->tint.a -= 0.012f; }, true},
      {"the caption redder by a step",
       [](tg::GameObject& o) { o.get<tg::Text>()->color.g -= 0.004f; }, true},
      {"the caption rewritten as it was", [](tg::GameObject& o) { o.get<tg::Text>()->text = "4"; },
       false},
      {"another caption", [](tg::GameObject& o) { o.get<tg::Text>()->text = "3"; }, true},
      {"another picture", [](tg::GameObject& o) { o.get<tg::Image>()->sprite = "tiger"; }, true},
      {"grown by a tenth", [](tg::GameObject& o) { o.scale = 1.1f; }, true},
      {"made wider", [](tg::GameObject& o) { o.size.x += 20; }, true},
  };
  for (const Case& c : cases) {
    c.change(piece_);
    EXPECT_EQ(drawsAgain(), c.seen) << c.what;
    EXPECT_FALSE(drawsAgain()) << "nothing more changed after " << c.what;
  }
}

// The frame after a fade has ended draws the screen without it: the last frame of the fade still
// showed a trace of its colour.
TEST_F(SceneDamageTest, TheFrameAfterAFadeEndsDrawsTheScreenWithoutIt) {
  world_.registerScene("next", [](tg::World& w) { w.create("piece").add<tg::Image>("goat"); });
  ASSERT_TRUE(world_.fadeToScene("next", {0, 0, 0, 1}, 4));
  int frames = 0;
  for (; world_.transition().running() && frames < 100; ++frames) {
    EXPECT_TRUE(drawsAgain()) << "every frame of the fade is drawn, at frame " << frames;
    world_.frame(1.0 / 60);
  }
  ASSERT_FALSE(world_.transition().running());
  EXPECT_TRUE(drawsAgain()) << "the screen without the fade, after " << frames << " frames";
  EXPECT_FALSE(drawsAgain());
}

// A light turned on or off where nothing moves is drawn, and pulses only while it shows.
TEST_F(SceneDamageTest, ALightTurnedOnOrOffWhereNothingMovesIsDrawn) {
  tg::Animator& lights = piece_.add<tg::Animator>();
  EXPECT_FALSE(drawsAgain()) << "no light shown yet";
  lights.SetBool("Show", true);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(scene_.damage(world_).size(), 1u) << "the light is drawn at every frame";
    EXPECT_TRUE(scene_.pulsing());
  }
  lights.SetBool("Show", false);
  EXPECT_TRUE(drawsAgain()) << "the light's area drawn without it";
  EXPECT_FALSE(scene_.pulsing());
  EXPECT_FALSE(drawsAgain());
}

// A scene that comes in with a light on: its first frame is drawn whole, and the frames of the
// pulse after it copy the light's kept pictures without drawing its layers again.
TEST_F(SceneDamageTest, ALightOnFromTheFirstFrameIsDrawnFromItsKeptPictures) {
  svg("goat", "<circle cx='5' cy='5' r='4' fill='#f0e0d0'/>");
  svg("threat", "<circle cx='5' cy='5' r='4' fill='none' stroke='#e02020' stroke-width='1.5'/>");
  piece_.add<tg::Animator>().SetBool("Show", true);
  scene_.invalidate();
  ASSERT_EQ(scene_.damage(world_).size(), 1u);
  scene_.draw(world_, 0);
  const double cycle = 1 / 1.2;
  for (double time : {0.1, 0.1 + cycle}) {
    const std::vector<SDL_Rect> only = scene_.damage(world_);
    ASSERT_EQ(only.size(), 1u) << "the light alone is drawn again";
    sprites_.clear();
    scene_.draw(world_, time, &only);
  }
  EXPECT_EQ(sprites_.size(), 0u) << "the light's layers were drawn again a cycle later";
}

// A piece closing a tenth of its distance each frame, as the goats and tigers glide: once it is
// within half a pixel of its point, it stands where it will stay and nothing is drawn again.
TEST_F(SceneDamageTest, AGlideWithinHalfAPixelOfItsPointHasEnded) {
  tg::Vec2 at = kRest - tg::Vec2{200, 120};
  int drawn = 0, drawnAtRest = 0;
  bool wasWithin = false;  // the frame before: its last step may still land on the point's pixel
  for (int frame = 0; frame < 400; ++frame) {
    at = at + (kRest - at) * 0.1f;
    piece_.setPosition(at);
    if (drawsAgain()) ++(wasWithin ? drawnAtRest : drawn);
    const tg::Vec2 gap = kRest - at;
    wasWithin = std::hypot(gap.x, gap.y) * kPixelsPerUnit < 0.5f;
  }
  EXPECT_GT(drawn, 10) << "the glide itself is drawn";
  EXPECT_EQ(drawnAtRest, 0) << "frames drawn after the glide came within half a pixel";
}

// The light's area drawn from its kept picture of each step of the pulse, made at the first frame
// that shows the step, against a renderer of its own that draws every layer of the whole screen;
// a cycle later the same steps come back from their pictures.
TEST_F(SceneDamageTest, APulseDrawnFromItsKeptStepsLooksAsEveryLayerDrawn) {
  svg("goat", "<circle cx='5' cy='5' r='4' fill='#f0e0d0' fill-opacity='0.7'/>");
  svg("threat", "<circle cx='5' cy='5' r='4' fill='none' stroke='#e02020' stroke-width='1.5'/>");
  svg("badge", "<rect width='10' height='10' fill='#204080' fill-opacity='0.6'/>");
  piece_.add<tg::Animator>().SetBool("Show", true);
  tg::GameObject& badge = world_.create("badge", piece_.ref());
  badge.size = {40, 40};
  badge.setPosition(kRest + tg::Vec2{30, -30});
  badge.add<tg::Image>("badge");
  scene_.draw(world_, 0);
  scene_.damage(world_);

  tgtest::SoftwareCanvas<kW, kH> whole;
  tg::SpriteCache sprites{whole.renderer, folder_.path()};
  tg::TextCache texts{whole.renderer, folder_.path() + "/no-font.ttf"};
  tg::SceneRenderer reference{whole.renderer, sprites, texts};
  reference.resize(kW, kH);
  const SDL_Rect at = scene_.toPixels(piece_);
  auto area = [&](SDL_Surface* s) {
    std::vector<int> out;
    for (int y = at.y; y < at.y + at.h; ++y)
      for (int x = at.x; x < at.x + at.w; ++x)
        for (int c = 0; c < 3; ++c)
          out.push_back(static_cast<uint8_t*>(s->pixels)[y * s->pitch + x * 4 + c]);
    return out;
  };
  std::vector<int> before;
  const double cycle = 1 / 1.2;
  for (double time : {0.1, 0.25, 0.55, 0.1 + cycle, 0.25 + 2 * cycle}) {
    const std::vector<SDL_Rect> only = scene_.damage(world_);
    ASSERT_EQ(only.size(), 1u) << "the light alone is drawn again";
    scene_.draw(world_, time, &only);
    reference.draw(world_, time);
    const std::vector<int> glow = area(canvas_.target), layers = area(whole.target);
    int worst = 0;
    for (size_t i = 0; i < glow.size(); ++i) worst = std::max(worst, std::abs(glow[i] - layers[i]));
    EXPECT_LE(worst, 3) << "at " << time << " s";
    EXPECT_NE(glow, before) << "the light pulses";
    before = glow;
  }
}

TEST_F(SceneDamageTest, APulsesPictureDrawsWhatItCoversAtTheWindowsSizes) {
  svg("goat", "<circle cx='5' cy='5' r='4' fill='#f0e0d0'/>");
  svg("threat", "<circle cx='5' cy='5' r='4' fill='none' stroke='#e02020'/>");
  svg("board", "<rect width='10' height='10' fill='#806040'/>");
  piece_.add<tg::Animator>().SetBool("Show", true);
  // Edges on half pixels: 174.5 and 325.5 in the window, -21.5 and 129.5 in the light's own
  // picture, whose corner is the light's area's.
  tg::GameObject& board = world_.create("board");
  board.size = {302, 302};
  board.setPosition(kRest);
  board.add<tg::Image>("board");
  scene_.draw(world_, 0);
  scene_.damage(world_);
  const size_t held = sprites_.size();
  const std::vector<SDL_Rect> only = scene_.damage(world_);
  ASSERT_EQ(only.size(), 1u);
  ASSERT_EQ(only[0].x, 196) << "the light's area, its caption's overhang with it";
  scene_.draw(world_, 0.1, &only);
  EXPECT_EQ(sprites_.size(), held) << "the board drawn at another size, in a texture of its own";
}

}  // namespace
