/*
 * Runs a scene fade frame by frame at several frame rates, checking the overlay's alpha and phase,
 * the frame in which the scene is swapped, and that requests made during a fade are refused. The
 * scene builders and the menu's recorder write to one shared log, so its order shows the old
 * scene's last update, its removal and the new build.
 */
#include <cmath>
#include <string>

#include "Harness.h"

namespace tg::test {
namespace {

constexpr Color kBlack{0, 0, 0, 1};

class FadeTest : public WorldTest, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    world.registerScene("Game", [this](World& w) {
      log.push_back("built@" + std::to_string(w.frameCount()));
      EXPECT_EQ(w.phase(), World::Phase::Transition);
    });
    world.registerScene("Other", [this](World&) { log.push_back("other"); });
    world.create("menu").add<Recorder>("menu", &log);
  }
};

// At speed 2 each half of the fade takes 0.5 s, whatever the frame rate.
TEST_P(FadeTest, FadesOutLoadsAtTheEndOfThatFrameAndFadesIn) {
  const double dt = GetParam();
  // Rounded, not truncated, so a quotient just under a whole number loses no frame; a dt of 1/60
  // gives 30.
  const int half = static_cast<int>(std::lround(0.5 / dt));
  ASSERT_TRUE(world.fadeToScene("Game", kBlack, 2));
  // Stops one frame short of the swap; at 4 fps it runs once, with alpha 0.5 at time 0.25.
  for (int i = 1; i < half; ++i) {
    world.frame(dt);
    ASSERT_EQ(world.transition().phase(), SceneTransition::Phase::Out) << "frame " << i;
    EXPECT_NEAR(world.transition().alpha(), 2 * world.time(), 1e-4);
  }
  EXPECT_EQ(world.activeScene(), "");
  EXPECT_FALSE(world.fadeToScene("Other", kBlack, 10)) << "a request while fading is ignored";

  log.clear();
  world.frame(dt);
  // The old scene still takes its step in the frame that ends the fade-out.
  EXPECT_EQ(log, (Log{"menu:update", "menu:gone", "built@" + std::to_string(half)}));
  EXPECT_EQ(world.activeScene(), "Game");
  EXPECT_EQ(world.transition().phase(), SceneTransition::Phase::In);
  EXPECT_FLOAT_EQ(world.transition().alpha(), 1);

  for (int i = 1; i < half; ++i) {
    world.frame(dt);
    ASSERT_TRUE(world.transition().running()) << "frame " << i << " of the fade-in";
    // The fade-in starts at time 0.5, so at 0.75 alpha is back to 0.5.
    EXPECT_NEAR(world.transition().alpha(), 1 - 2 * (world.time() - 0.5), 1e-4);
  }
  EXPECT_FALSE(world.fadeToScene("Other", kBlack, 10));
  world.frame(dt);
  EXPECT_FALSE(world.transition().running());
  EXPECT_EQ(world.transition().alpha(), 0);

  // Half a second outlasts the 0.1 s fade-out of a speed 10 request, so a queued one would show in
  // the log.
  run(half, dt);
  EXPECT_EQ(world.activeScene(), "Game");
  EXPECT_EQ(log, (Log{"menu:update", "menu:gone", "built@" + std::to_string(half)}))
      << "ignored requests leave nothing behind";
  EXPECT_TRUE(world.fadeToScene("Other", kBlack, 2)) << "a new fade is taken once idle";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FadeTest,
                         ::testing::Values(1.0 / 4, 1.0 / 10, 1.0 / 30, 1.0 / 60, 1.0 / 144,
                                           1.0 / 240),
                         [](const auto& info) {
                           return std::to_string(std::lround(1 / info.param)) + "fps";
                         });

}  // namespace
}  // namespace tg::test
