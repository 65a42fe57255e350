// The turn indicator through a move's two-second course, at several frame durations: the shade
// is over the lit indicator of the side that moved from the move to the turn switch, pulses, and
// goes in the very frame of the switch; the indicators' own tints never change but at the switch.
#include <algorithm>

#include "board/MoveUnderway.h"
#include "tests/rules/GameFixture.h"

namespace tg::rules {
namespace {

class MoveUnderwayTest : public GameTest {
 protected:
  const MoveUnderway& underway() { return *world.findByName("MoveUnderway")->get<MoveUnderway>(); }
  const GameObject& shade() { return *underway().Shade.get(); }
  bool over(const Ref<Image>& indicator) {
    const Vec2 d = shade().position() - indicator.object()->position();
    return dot(d, d) < 1e-4f;
  }
};

TEST_F(MoveUnderwayTest, TheLitIndicatorPulsesUntilTheTurnSwitch) {
  for (double frame : {kDt, 1.0 / 240, 0.25}) {
    SCOPED_TRACE(frame);
    startGame(1, frame);
    const TransitionsOnGrids& t = moves();
    const Color lit = t.GoatTurn->tint, waiting = t.TigerTurn->tint;
    EXPECT_FALSE(underway().showing());
    tap(1, 1);
    tap(0, 1);
    ASSERT_FALSE(GetConnectedCells::Playable);

    // The goats' move: every frame before the switch shows it, over the goats' indicator.
    int shown = 0;
    float low = 1, high = 0;
    for (frames(1); TransitionsOnGrids::TurnFor == "Goat" && shown < framesIn(3); frames(1)) {
      ASSERT_TRUE(underway().showing()) << "frame " << shown;
      EXPECT_TRUE(over(t.GoatTurn));
      EXPECT_TRUE(t.GoatTurn->tint == lit && t.TigerTurn->tint == waiting);
      low = std::min(low, shade().get<Image>()->tint.a);
      high = std::max(high, shade().get<Image>()->tint.a);
      ++shown;
    }
    EXPECT_EQ(shown, framesIn(2) - 1);
    EXPECT_FALSE(underway().showing()) << "still up in the frame of the switch";
    EXPECT_TRUE(t.TigerTurn->tint == lit && t.GoatTurn->tint == waiting);
    EXPECT_GT(high - low, 0.3f) << "no pulse";

    // The tigers' reply: the same over their indicator, and nothing once the goats may move.
    int waited = 0;
    while (!underway().showing() && waited++ < framesIn(1)) frames(1);
    ASSERT_TRUE(underway().showing());
    EXPECT_TRUE(over(t.TigerTurn));
    EXPECT_TRUE(t.TigerTurn->tint == lit && t.GoatTurn->tint == waiting);
    while (!(GetConnectedCells::Playable && TransitionsOnGrids::TurnFor == "Goat") &&
           waited++ < framesIn(4)) {
      EXPECT_FALSE(GetConnectedCells::Playable && underway().showing());
      frames(1);
    }
    EXPECT_FALSE(underway().showing());
    EXPECT_TRUE(t.GoatTurn->tint == lit && t.TigerTurn->tint == waiting);
  }
}

TEST_F(MoveUnderwayTest, AMoveCutShortTakesTheShadeInTheNextFrame) {
  startGame(1);
  tap(1, 1);
  tap(0, 1);
  frames(framesIn(0.5));
  ASSERT_TRUE(underway().showing());
  // Another task ending first must not hide the move's own end.
  world.stopTask(world.startTask(world.findByName("MoveUnderway"),
                                 []() -> Task { co_await WaitSeconds{10}; }()));
  frames(2);
  ASSERT_TRUE(underway().showing());
  const float pulsed = shade().get<Image>()->tint.a;
  frames(1);
  EXPECT_NE(shade().get<Image>()->tint.a, pulsed) << "the pulse stood still";

  world.stopTask(moves()._GlobalHolder);
  frames(1);
  EXPECT_FALSE(underway().showing());
}

}  // namespace
}  // namespace tg::rules
