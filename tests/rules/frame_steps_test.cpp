// What the per-frame steps keep on screen follows every change of what they read, though they
// look up their objects once and write only what changed: the Undo and Hint buttons are lit just
// while pressing them does something, and the notice line is up for its time and then hidden.
#include <string>

#include "ai/BoardPosition.h"
#include "ai/GoatHint.h"
#include "engine/Players.h"
#include "engine/Rules.h"
#include "shell/DrawOffer.h"
#include "shell/LeaveCard.h"
#include "shell/Notice.h"
#include "shell/UndoMoves.h"
#include "tests/rules/GameFixture.h"

namespace tg::rules {
namespace {

class FrameStepsTest : public GameTest {
 protected:
  void SetUp() override {
    startGame(3);
    untilGoatsMove();
  }
  void untilGoatsMove() {
    for (int i = 0; i < framesIn(20); ++i) {
      world.frame(dt);
      if (GetConnectedCells::Playable && TransitionsOnGrids::goatsTurn()) break;
    }
    world.frame(dt);
  }
  float undoAlpha() { return world.findByName("Undo")->get<Image>()->tint.a; }
  float hintAlpha() { return world.findByName("Hint")->get<Image>()->tint.a; }
  UndoMoves& undo() { return *world.findByName("Undo")->get<UndoMoves>(); }
  void goatMove() {
    engine::Move moves[engine::kMaxMoves];
    ASSERT_GT(engine::goatMoves(boardPosition(board()), moves), 0);
    tap(moves[0].from / 5, moves[0].from % 5);
    tap(moves[0].to / 5, moves[0].to % 5);
  }
};

constexpr float kLit = DimmedButton::kLit, kDimmed = DimmedButton::kDimmed;

TEST_F(FrameStepsTest, UndoAndHintAreLitOnlyWhileTheyDoSomething) {
  EXPECT_EQ(undoAlpha(), kDimmed) << "nothing to take back at the opening";
  EXPECT_EQ(hintAlpha(), kLit);

  goatMove();
  world.frame(dt);
  EXPECT_EQ(undoAlpha(), kDimmed) << "the tigers' turn";
  EXPECT_EQ(hintAlpha(), kDimmed);
  untilGoatsMove();
  ASSERT_TRUE(undo().offered());
  EXPECT_EQ(undoAlpha(), kLit);
  EXPECT_EQ(hintAlpha(), kLit);

  // A card up refuses the undo; each is seen in the frame after it shows and after it goes.
  for (ObjectRef card : {DrawOffer::drawOffer->Card, LeaveCard::leaveCard->Card}) {
    card->SetActive(true);
    world.frame(dt);
    EXPECT_EQ(undoAlpha(), kDimmed) << card->name;
    EXPECT_EQ(hintAlpha(), kLit) << card->name;
    card->SetActive(false);
    world.frame(dt);
    EXPECT_EQ(undoAlpha(), kLit) << card->name;
  }

  // A tint written by anything else is put right, though the step's inputs stand.
  world.findByName("Undo")->get<Image>()->tint.a = 0.7f;
  world.frame(dt);
  EXPECT_EQ(undoAlpha(), kLit);

  GetConnectedCells::GameOver = true;
  world.frame(dt);
  EXPECT_EQ(undoAlpha(), kDimmed) << "a plain field, seen with no object changed";
  EXPECT_EQ(hintAlpha(), kDimmed);
}

TEST_F(FrameStepsTest, UndoFollowsTheMovesKeptThoughNothingElseChanges) {
  ASSERT_EQ(undoAlpha(), kDimmed) << "nothing to take back at the opening";
  // Neither the game's state nor what is shown changes: only the moves kept do.
  undo().Record();
  world.frame(dt);
  EXPECT_EQ(undoAlpha(), kLit) << "a move kept";
  undo().setSteps({});
  world.frame(dt);
  EXPECT_EQ(undoAlpha(), kDimmed) << "none kept";
  undo().setSteps({undo().current()});
  world.frame(dt);
  EXPECT_EQ(undoAlpha(), kLit) << "a saved game's moves";
}

TEST_F(FrameStepsTest, AButtonPointedElsewhereIsLitThere) {
  GameObject& other = world.create("Other");
  other.add<Image>().tint.a = 0.5f;
  undo().Button = other.ref();
  world.frame(dt);
  EXPECT_EQ(other.get<Image>()->tint.a, kDimmed);
  undo().Button = world.findByName("Undo");
  GoatHint::goatHint->Button = other.ref();
  world.frame(dt);
  EXPECT_EQ(other.get<Image>()->tint.a, kLit);
  EXPECT_EQ(undoAlpha(), kDimmed);
}

TEST_F(FrameStepsTest, TheHintFollowsTheBoardItIsNamedThoughNothingElseChanges) {
  ASSERT_EQ(hintAlpha(), kLit);
  const Ref<GetConnectedCells> board = GetConnectedCells::getConnected;
  // Neither the game's state nor what is shown changes: only the reference names no board.
  GetConnectedCells::getConnected = {};
  world.frame(dt);
  EXPECT_EQ(hintAlpha(), kDimmed);
  GetConnectedCells::getConnected = board;
  world.frame(dt);
  EXPECT_EQ(hintAlpha(), kLit);
}

TEST_F(FrameStepsTest, ANoticeIsUpForItsTimeAndAnyStrayTextGoes) {
  GameObject& line = *world.findByName("Notice").get();
  Text& text = *line.get<Text>();
  ASSERT_FALSE(line.activeSelf());

  Notice::Tell("test", "Something to tell");
  world.frame(dt);
  EXPECT_TRUE(line.activeSelf());
  EXPECT_EQ(text.text, "Something to tell");
  frames(framesIn(Notice::kSeconds));
  EXPECT_FALSE(line.activeSelf());
  EXPECT_EQ(text.text, "");

  // Nothing up and nothing waiting: still the line shows nothing but what the board holds.
  text.text = "stray";
  world.frame(dt);
  EXPECT_EQ(text.text, "");
  line.SetActive(true);
  world.frame(dt);
  EXPECT_FALSE(line.activeSelf());
}

}  // namespace
}  // namespace tg::rules
