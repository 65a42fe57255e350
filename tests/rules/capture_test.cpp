// Captures: a tiger's jump takes exactly one goat, the one on top, at any frame rate; a step or a
// goat's glide takes none.
#include "GameFixture.h"

namespace tg::rules {
namespace {

class StackJumpTest : public GameTest, public ::testing::WithParamInterface<double> {};

TEST_P(StackJumpTest, TakesTheTopGoatOnly) {
  startGame(1, GetParam());
  const std::vector<ObjectRef> stack = piecesAt(1, 1);  // labels 1 to 4, bottom first
  ObjectRef tiger = tagged("Tiger")[0];
  // Opens nothing near the centre: the tiger's first capture is over the stack at (1,1).
  tap(3, 1);
  tap(4, 1);
  frames(framesIn(2) + 3);
  ASSERT_EQ(whereIs(tiger), "00");
  EXPECT_EQ(cell(2, 2).TigerCount, 0);
  EXPECT_EQ(cell(0, 0).TigerCount, 1);

  for (int i = 0; i < framesIn(1) && logCount("Goat Killed") == 0; ++i) frames(1);
  ASSERT_EQ(logCount("Goat Killed"), 1);
  EXPECT_EQ(logCount("Goat detected"), 4);  // all four begin together; one is taken
  EXPECT_EQ(cell(1, 1).GoatCount, 3);
  EXPECT_EQ(info(0), "15");
  EXPECT_EQ(stack[3]->get<Image>()->sprite, "goat_killed");
  for (int j = 0; j < 3; ++j) {
    EXPECT_TRUE(stack[j]);
    EXPECT_EQ(stack[j]->get<Image>()->sprite, "goat");
    EXPECT_EQ(stack[j]->child(0)->activeSelf(), j > 0);
  }
  EXPECT_EQ(stack[2]->child(0)->child(0)->get<Text>()->text, "3");

  // The taken goat is still found until it goes, one second after the capture; the board's own
  // search of its pieces finds what the scene's does.
  frames(framesIn(1) - 1);
  EXPECT_TRUE(stack[3]);
  EXPECT_EQ(tagged("Goat").size(), 16u);
  EXPECT_EQ(board().piecesTagged("Goat"), tagged("Goat"));
  frames(1);
  EXPECT_FALSE(stack[3]);
  EXPECT_EQ(tagged("Goat").size(), 15u);
  EXPECT_EQ(board().piecesTagged("Goat"), tagged("Goat"));
  EXPECT_EQ(board().piecesTagged("Tiger"), tagged("Tiger"));

  frames(framesIn(2));
  EXPECT_EQ(logCount("goat length: 15"), 1);
  EXPECT_EQ(logCount("Goat Killed"), 1);
  EXPECT_EQ(TransitionsOnGrids::TurnFor, "Goat");
  EXPECT_TRUE(GetConnectedCells::Playable);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, StackJumpTest, ::testing::Values(0.25, kDt, 1.0 / 240),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(std::lround(1 / info.param))) +
                                  "fps";
                         });

using CaptureTest = GameTest;

TEST_F(CaptureTest, StepsAndGlidesBesideGoatsTakeNothing) {
  startGame(1);
  setBoard({"G.G.G", ".GGG.", "GGTGG", ".....", "....."});
  ObjectRef tiger = tagged("Tiger")[0];
  tigersToMove();
  frames(3);
  // No capture and no fork: the tiger steps past the goat at (2,1).
  ASSERT_EQ(whereIs(tiger), "31");
  frames(framesIn(2));
  ASSERT_EQ(TransitionsOnGrids::TurnFor, "Goat");

  // A goat glides to the point beside the tiger.
  tap(2, 0);
  tap(3, 0);
  ASSERT_EQ(whereIs(topAt(3, 0)), "30");
  frames(framesIn(2));
  EXPECT_EQ(logCount("Goat detected"), 0);
  EXPECT_EQ(tagged("Goat").size(), 10u);
  EXPECT_EQ(logCount("goat length: 10"), 2);
}

}  // namespace
}  // namespace tg::rules
