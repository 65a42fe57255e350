// The sum a whole frame is kept under: any change a player could see in the frame, or in a
// picture's file, changes it, and the same screen gives the same sum again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/Widgets.h"
#include "tests/window/OnePieceScene.h"

namespace {

class WholeFrameSumTest : public tgtest::OnePieceScene {
 protected:
  WholeFrameSumTest() : OnePieceScene("tg-whole-frame", true) {}
  void SetUp() override {
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    svg("goat", "<circle cx='5' cy='5' r='4' fill='#f0e0d0'/>");
    svg("threat", "<circle cx='5' cy='5' r='4' fill='none' stroke='#e02020'/>");
    scene_.resize(kW, kH);
    piece_.size = {100, 100};
    piece_.setPosition({500, 1000});
    piece_.add<tg::Image>("goat");
    piece_.add<tg::Text>("4").color = {1, 1, 1, 1};
    piece_.add<tg::Animator>();
  }
  uint64_t sum() { return scene_.wholeFrameSum(world_, world_.time()); }
};

TEST_F(WholeFrameSumTest, EveryChangeTheFrameWouldShowChangesTheSum) {
  struct Case {
    const char* what;
    std::function<void()> change, undo;
  };
  tg::GameObject& piece = piece_;
  tg::Image& image = *piece.get<tg::Image>();
  tg::Text& text = *piece.get<tg::Text>();
  const Case cases[] = {
      {"moved two pixels",
       [&] {
         piece.setPosition({500, 1004});
       },
       [&] {
         piece.setPosition({500, 1000});
       }},
      {"a colour step fainter", [&] { image.tint.a = 0.99f; }, [&] { image.tint.a = 1; }},
      {"another caption", [&] { text.text = "3"; }, [&] { text.text = "4"; }},
      {"a larger caption", [&] { text.size *= 2; }, [&] { text.size /= 2; }},
      {"its light shown", [&] { piece.get<tg::Animator>()->SetBool("Show", true); },
       [&] { piece.get<tg::Animator>()->SetBool("Show", false); }},
      {"hidden", [&] { piece.SetActive(false); }, [&] { piece.SetActive(true); }},
      {"its picture's file redrawn", [&] { svg("goat", "<rect width='9' height='9'/>"); },
       [&] { svg("goat", "<circle cx='5' cy='5' r='4' fill='#f0e0d0'/>"); }},
      {"a wider window", [&] { scene_.resize(kW + 2, kH); }, [&] { scene_.resize(kW, kH); }},
  };
  const uint64_t before = sum();
  ASSERT_NE(before, 0u);
  for (const Case& c : cases) {
    c.change();
    EXPECT_NE(sum(), before) << c.what;
    c.undo();
    EXPECT_EQ(sum(), before) << "after " << c.what << " was undone";
  }
}

// A picture whose file cannot be read, or caches that keep nothing on disk, give no sum: such a
// frame is never kept.
TEST_F(WholeFrameSumTest, AFrameWithAPictureNotOnDiskHasNoSum) {
  piece_.get<tg::Image>()->sprite = "missing";
  EXPECT_EQ(sum(), 0u);
  piece_.get<tg::Image>()->sprite = "goat";
  tg::SpriteCache memoryOnly(renderer_, folder_.path());
  tg::SceneRenderer scene(renderer_, memoryOnly, texts_);
  scene.resize(kW, kH);
  EXPECT_EQ(scene.wholeFrameSum(world_, world_.time()), 0u);
}

}  // namespace
