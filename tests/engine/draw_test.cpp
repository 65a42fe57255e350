// The draw offered to a game that goes round in circles.
#include <gtest/gtest.h>

#include "scenes/BackKey.h"
#include "shell/DrawOffer.h"
#include "tests/rules/GameFixture.h"

namespace tg::rules {
namespace {

class DrawTest : public GameTest {
 public:
  // One tiger in the corner that can only step right and back, and a goat far away that does the
  // same: every two goat moves bring the first position back.
  // The board is laid while input is off, as during a move, so that the goats come to move on it
  // as after any move.
  void setUp() {
    startGame(1);
    GetConnectedCells::Playable = false;
    setBoard({"T . . . .", "G G . . .", "G G G . .", ". . . . .", ". . . . G"});
    frames(1);
    GetConnectedCells::Playable = true;
    frames(1);
  }
  DrawOffer& offer() { return *DrawOffer::drawOffer; }
  // The goat at the foot moves across and the tiger answers; true when the goats may move again.
  bool shuffle(int goatMove) {
    const int from = goatMove % 2 == 0 ? 4 : 3, to = goatMove % 2 == 0 ? 3 : 4;
    tap(4, from);
    tap(4, to);
    for (int i = 0; i < framesIn(10); ++i) {
      frames(1);
      if (TransitionsOnGrids::TurnFor == "Goat" && GetConnectedCells::Playable) {
        frames(1);  // a player takes a frame at least to answer
        return true;
      }
    }
    return false;
  }
};

TEST_F(DrawTest, IsOfferedWhenAPositionComesUpTheThirdTimeAndPlayingOnChangesNothing) {
  setUp();
  EXPECT_FALSE(offer().offered());
  for (int move = 0; move < 4; ++move) {
    ASSERT_TRUE(shuffle(move));
    // The first position comes back after every second goat move: its third time after four.
    EXPECT_EQ(offer().offered(), move == 3) << "after goat move " << move + 1;
  }
  EXPECT_EQ(logCount("The same position a third time: a draw is offered"), 1);
  offer().Decline();
  frames(1);
  EXPECT_FALSE(offer().offered());
  EXPECT_FALSE(GetConnectedCells::GameOver);
  ASSERT_TRUE(shuffle(4));  // the game plays on as before
  EXPECT_EQ(info(1), "5");
  EXPECT_TRUE(offer().offered());  // the other position of the circle, its third time
}

TEST_F(DrawTest, TheBackKeyPlaysOnRatherThanLeavingTheGame) {
  setUp();
  for (int move = 0; move < 4; ++move) ASSERT_TRUE(shuffle(move));
  ASSERT_TRUE(offer().offered());
  ObjectRef back = backButton(world);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "DeclineDraw");
  world.click(back);
  frames(1);
  EXPECT_FALSE(offer().offered());
  EXPECT_FALSE(GetConnectedCells::GameOver);
  EXPECT_EQ(backButton(world)->name, "Back");
}

TEST_F(DrawTest, TakingItEndsTheGameAsNotWonUnderItsOwnCard) {
  setUp();
  const int32_t wins = ScreenFlowHandler::winAmt;
  for (int move = 0; move < 4; ++move) ASSERT_TRUE(shuffle(move));
  ASSERT_TRUE(offer().offered());
  offer().Accept();
  EXPECT_TRUE(GetConnectedCells::GameOver);
  EXPECT_FALSE(GetConnectedCells::Playable);
  EXPECT_TRUE(offer().drawn());
  GameObject& panel = *board().GameOverPanel.get();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FALSE(panel.child(1)->activeSelf());  // not the goats' win
  EXPECT_FALSE(panel.child(2)->activeSelf());  // nor the tigers'
  EXPECT_TRUE(world.findByName("Drawn", true));
  EXPECT_EQ(ScreenFlowHandler::winAmt, wins);
  // The record was written as for a game not won.
  frames(framesIn(3));
  EXPECT_FALSE(offer().offered());
  EXPECT_TRUE(GetConnectedCells::GameOver);
}

}  // namespace
}  // namespace tg::rules
