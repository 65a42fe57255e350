// The menu and the game laid out on windows of several shapes: portrait ones draw the scenes as
// built, wider ones their landscape places. On each, whatever a screen shows lies inside the
// window, at full size, and no two of its buttons or texts overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/ScreenLayout.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/headless/HeadlessServices.h"
#include "scenes/LandscapeLayout.h"
#include "scenes/Layout.h"
#include "scenes/Scenes.h"
#include "shell/ScreenFlowHandler.h"
#include "tests/TempDir.h"

namespace tg {
namespace {

using Shape = ScreenLayout::Shape;

struct Window {
  int w, h;
  Shape shape;
};

// A text's rectangle is its wrapping box, often much larger than its letters: the test measures
// the letters instead, from the font's proportions (a letter about 0.6 of the size wide, a line's
// capitals 0.75 of it tall, wrapped lines 1.17 apart), and allows them a few units of the
// pictures' own margins and shadows.
constexpr float kSlack = 8;

Rect letters(const Rect& box, const std::string& text, float size) {
  const float line = static_cast<float>(text.size()) * 0.6f * size;
  const float lines = std::max(1.0f, std::ceil(line / box.w));
  const float w = std::min(box.w, line);
  const float h = std::min(box.h, lines > 1 ? lines * 1.17f * size : 0.75f * size);
  return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

class ScreenLayoutTest : public ::testing::TestWithParam<Window> {
 protected:
  void SetUp() override {
    resetGameStatics();
    bootGame(world);
  }
  void TearDown() override { resetGameStatics(); }

  void open(const std::string& scene) {
    world.loadSceneNow(scene);
    run(1);
  }
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 64) world.frame(1.0 / 64);
  }
  void click(const std::string& name) {
    ObjectRef o = world.findByName(name, true);
    ASSERT_TRUE(o) << name;
    world.click(o);
    run(1);
  }
  // The record's notice with the longest line it tells, up without a frame run.
  void showNotice() {
    ObjectRef o = world.findByName("Notice");
    ASSERT_TRUE(o);
    o->get<Text>()->text = "Your record cannot be read: kept, not saved";
    o->SetActive(true);
  }
  void show(const std::string& name, bool shown = true) {
    ObjectRef o = world.findByName(name);
    ASSERT_TRUE(o) << name;
    o->SetActive(shown);
  }

  // What the screen shows: objects with a picture or words that no picture drawn after them
  // covers with a blocking panel. The board's points and pieces lie over each other by design and
  // are checked for their place on screen alone.
  struct Seen {
    const GameObject* o;
    Rect r;
    bool onBoard;
  };
  std::vector<Seen> seen(const ScreenLayout& screen) const {
    std::vector<Seen> out;
    const std::vector<ObjectRef> order = world.drawOrder();
    for (size_t i = 0; i < order.size(); ++i) {
      const GameObject* o = order[i].get();
      if (!o || !o->activeInHierarchy()) continue;
      const Text* text = o->get<Text>();
      const Image* image = o->get<Image>();
      if (!(text && !text->text.empty()) && !(image && !image->sprite.empty())) continue;
      const Rect r = screen.drawn(*o);
      bool covered = false;
      for (size_t j = i + 1; j < order.size() && !covered; ++j) {
        const GameObject* c = order[j].get();
        const Image* img = c && c->activeInHierarchy() ? c->get<Image>() : nullptr;
        covered = img && img->blocksInput && !img->sprite.empty() &&
                  screen.drawn(*c).contains({r.x + r.w / 2, r.y + r.h / 2}) && !isAncestor(c, o);
      }
      if (!covered) out.push_back({o, r, underBoard(*o)});
    }
    return out;
  }
  static bool isAncestor(const GameObject* a, const GameObject* o) {
    for (const GameObject* p = o->parent().get(); p; p = p->parent().get())
      if (p == a) return true;
    return false;
  }
  static bool underBoard(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent().get())
      if (p->name == "ConnectedCellsParent" || p->name == "GamePanel" || p->name == "MoveMarks" ||
          p->name == "Board" || p->name == "HintGoat" || p->name == "HintPoint")
        return true;
    return false;
  }

  // What a button or a text covers: a button its picture, a text its letters.
  static Rect inkOf(const Seen& s, const ScreenLayout& screen) {
    const Text* t = s.o->get<Text>();
    if (s.o->get<Button>() || !t) return s.r;
    return letters(s.r, t->text, t->size * s.o->scale * screen.scaleOf(*s.o));
  }

  // Everything shown lies inside the window, is not drawn smaller than in portrait by more than
  // a fifth, and no two buttons or texts overlap (a caption on its button aside).
  void expectTidy(const std::string& what) {
    const Window win = GetParam();
    const ScreenLayout screen(ScreenLayout::shapeFor(win.w, win.h));
    ASSERT_EQ(screen.shape(), win.shape);
    const Vec2 ref = screen.size();
    const float px = std::min(static_cast<float>(win.w) / ref.x, static_cast<float>(win.h) / ref.y);
    const float offX = (static_cast<float>(win.w) - ref.x * px) / 2;
    const float offY = (static_cast<float>(win.h) - ref.y * px) / 2;
    const std::vector<Seen> all = seen(screen);
    ASSERT_FALSE(all.empty());
    for (const Seen& s : all) {
      const float x0 = offX + s.r.x * px, y0 = offY + s.r.y * px;
      const float x1 = offX + (s.r.x + s.r.w) * px, y1 = offY + (s.r.y + s.r.h) * px;
      EXPECT_TRUE(x0 >= -1 && y0 >= -1 && x1 <= static_cast<float>(win.w) + 1 &&
                  y1 <= static_cast<float>(win.h) + 1)
          << what << ": " << s.o->name << " leaves the " << win.w << "x" << win.h << " window";
      EXPECT_GE(screen.scaleOf(*s.o), 0.8f) << what << ": " << s.o->name << " is drawn small";
    }
    auto countable = [](const Seen& s) {
      return !s.onBoard && (s.o->get<Button>() || s.o->get<Text>());
    };
    for (size_t i = 0; i < all.size(); ++i)
      for (size_t j = i + 1; j < all.size(); ++j) {
        const Seen &a = all[i], &b = all[j];
        if (!countable(a) || !countable(b) || isAncestor(a.o, b.o) || isAncestor(b.o, a.o))
          continue;
        const Rect ra = inkOf(a, screen), rb = inkOf(b, screen);
        const float w = std::min(ra.x + ra.w, rb.x + rb.w) - std::max(ra.x, rb.x);
        const float h = std::min(ra.y + ra.h, rb.y + rb.h) - std::max(ra.y, rb.y);
        EXPECT_FALSE(w > kSlack && h > kSlack) << what << ": " << a.o->name << " and " << b.o->name
                                               << " overlap on " << win.w << "x" << win.h;
      }
  }

  tgtest::TempDir folder{tgtest::TempDir::forTest("layout")};
  HeadlessServices services{folder.path()};
  World world{services};
};

TEST_P(ScreenLayoutTest, TheMenuAndItsCardsFitTheWindow) {
  open("MenuScreen");
  expectTidy("menu");
  click("Start");
  expectTidy("tiger choice");
  showNotice();
  expectTidy("tiger choice with the notice");
  click("TigerHome");
  click("Rules");
  expectTidy("rules");
  click("RulesHome");
  click("Contribution");
  expectTidy("credits");
  click("ContributionHome");
  click("Sound");
  expectTidy("sound panel");
}

TEST_P(ScreenLayoutTest, TheGameAndItsCardsFitTheWindow) {
  ScreenFlowHandler::TigersAmount = 5;
  open("GamePlayMain");
  expectTidy("game");
  show("HintGoat");
  show("HintPoint");
  show("MoveUnderwayShade");
  showNotice();
  expectTidy("game with its marks and the notice");
  show("HintGoat", false);
  show("HintPoint", false);
  show("LeaveCard");
  expectTidy("leave card");
  show("LeaveCard", false);
  show("DrawOffer");
  expectTidy("draw offer");
  show("DrawOffer", false);
  show("GameOverPanel");
  for (const char* outcome : {"GoatsWin", "TigersWin", "Drawn"}) {
    show(outcome);
    expectTidy(std::string("game over: ") + outcome);
    show(outcome, false);
  }
  show("GameOverPanel", false);
  click("Sound");
  expectTidy("game's sound panel");
}

// A tap at the middle of what the window draws reaches it: each button of the menu and of the
// tiger choice, the game's buttons, and each board point, or the piece standing on it.
TEST_P(ScreenLayoutTest, ATapLandsOnWhatIsDrawnThere) {
  const ScreenLayout screen(ScreenLayout::shapeFor(GetParam().w, GetParam().h));
  auto middle = [&](ObjectRef o) {
    const Rect r = screen.drawn(*o.get());
    return Vec2{r.x + r.w / 2, r.y + r.h / 2};
  };
  auto expectHits = [&](std::initializer_list<const char*> names) {
    for (const char* name : names) {
      ObjectRef o = world.findByName(name, true);
      if (!o) continue;  // Quit, where the platform offers none
      EXPECT_EQ(world.hitTest(middle(o), screen), o) << name;
    }
  };
  open("MenuScreen");
  expectHits({"Start", "Rules", "Contribution", "Facebook", "Twitter", "Quit", "Sound"});
  click("Start");
  expectHits({"LevelBeginner", "LevelClassic", "LevelStrong", "LevelMaster", "1", "2", "3", "4",
              "5", "TigerHome"});

  ScreenFlowHandler::TigersAmount = 5;
  open("GamePlayMain");
  expectHits({"Back", "Restart", "Sound", "Hint"});
  for (int point = 1; point <= 25; ++point) {
    ObjectRef p = world.findByName(std::to_string(point), true);
    ASSERT_TRUE(p);
    const Vec2 at = middle(p);
    ObjectRef hit = world.hitTest(at, screen);
    ASSERT_TRUE(hit) << "nothing at point " << point;
    const Vec2 under = middle(hit);
    const bool piece = (hit->tag == "Goat" || hit->tag == "Tiger") &&
                       std::abs(under.x - at.x) < 1 && std::abs(under.y - at.y) < 1;
    EXPECT_TRUE(hit == p || piece) << "point " << point << " reached " << hit->name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenLayoutTest,
    ::testing::Values(Window{540, 960, Shape::Portrait}, Window{960, 540, Shape::Landscape},
                      Window{1920, 1080, Shape::Landscape}, Window{844, 390, Shape::Landscape},
                      Window{390, 844, Shape::Portrait}, Window{800, 800, Shape::Portrait}),
    [](const auto& info) {
      return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
    });

}  // namespace
}  // namespace tg
