// Selection, moves and the two-second course of a move.
#include <functional>

#include "GameFixture.h"

namespace tg::rules {
namespace {

using MovesTest = GameTest;

float distance(Vec2 a, Vec2 b) {
  return std::sqrt(dot(a - b, a - b));
}

TEST_F(MovesTest, SelectionIsRefusedWithoutAnyChange) {
  struct Case {
    const char* what;
    std::function<void(MovesTest&)> arrange;
    bool tiger;  // the refused piece is the tiger rather than a second goat
  };
  const Case cases[] = {
      {"input off", [](MovesTest&) { GetConnectedCells::Playable = false; }, false},
      {"tigers to move", [](MovesTest&) { TransitionsOnGrids::TurnFor = "Tiger"; }, false},
      {"a tiger in the goats' turn", [](MovesTest&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startGame(1);
    ObjectRef first = topAt(1, 1);
    moves().SelectedObject(first);
    const std::string destinations = namesOf(GetConnectedCells::TempGoatCells);
    const int selections = logCount("Selected object is: Goat(Clone)");
    c.arrange(*this);

    ObjectRef other = c.tiger ? tagged("Tiger")[0] : topAt(3, 3);
    moves().SelectedObject(other);
    EXPECT_TRUE(moves().SelectedOne == first);
    EXPECT_EQ(first->get<Image>()->sprite, "goat_selected");
    EXPECT_EQ(other->get<Image>()->sprite, c.tiger ? "tiger" : "goat");
    EXPECT_EQ(namesOf(GetConnectedCells::TempGoatCells), destinations);
    EXPECT_EQ(logCount("Selected object is: Goat(Clone)"), selections);
    EXPECT_EQ(logCount("Selected object is: Tiger(Clone)"), 0);
  }
}

TEST_F(MovesTest, SecondGoatReplacesTheFirst) {
  startGame(1);
  ObjectRef first = topAt(1, 1), second = topAt(3, 3);
  moves().SelectedObject(first);
  moves().SelectedObject(second);
  EXPECT_EQ(first->get<Image>()->sprite, "goat");
  EXPECT_EQ(second->get<Image>()->sprite, "goat_selected");
  EXPECT_TRUE(moves().SelectedOne == second);
  EXPECT_EQ(namesOf(GetConnectedCells::TempGoatCells), "22 42 24 44 32 23 34 43");
  EXPECT_FALSE(moves().AllowMove);
}

TEST_F(MovesTest, MoveIsRefusedWithoutAnyChange) {
  struct Case {
    const char* what;
    std::function<void(MovesTest&)> arrange;  // leaves a piece selected, or none
    int row, col;                             // the destination
  };
  const Case cases[] = {
      {"not one of the goat's destinations",
       [](MovesTest& t) { t.moves().SelectedObject(t.topAt(1, 1)); }, 4, 4},
      {"input off",
       [](MovesTest& t) {
         t.moves().SelectedObject(t.topAt(1, 1));
         GetConnectedCells::Playable = false;
       },
       0, 1},
      {"nothing selected", [](MovesTest&) {}, 0, 1},
      {"a tiger beyond its room",
       [](MovesTest& t) {
         t.tigersToMove();
         t.moves().SelectedObject(t.tagged("Tiger")[0]);
       },
       0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startGame(1);
    c.arrange(*this);
    ObjectRef selected = moves().SelectedOne;
    const std::string from = whereIs(selected);
    const bool playable = GetConnectedCells::Playable;

    moves().Transit(point(c.row, c.col));
    EXPECT_TRUE(moves().SelectedOne == selected);
    EXPECT_EQ(whereIs(selected), from);
    EXPECT_EQ(cell(1, 1).GoatCount, 4);
    EXPECT_EQ(cell(2, 2).TigerCount, 1);
    EXPECT_EQ(cell(c.row, c.col).GoatCount + cell(c.row, c.col).TigerCount, 0);
    EXPECT_EQ(info(1), "0");
    EXPECT_EQ(GetConnectedCells::Playable, playable);
    EXPECT_FALSE(moves().AllowMove);
    EXPECT_FALSE(world.taskRunning(moves()._GlobalHolder));
  }
}

TEST_F(MovesTest, GoatMoveRunsItsTwoSecondCourse) {
  startGame(1);
  const TransitionsOnGrids& t = moves();
  const Color toMove = t.GoatTurn->tint, waiting = t.TigerTurn->tint;
  ObjectRef goat = topAt(1, 1);
  ObjectRef below = piecesAt(1, 1)[2];
  tap(1, 1);
  ASSERT_TRUE(moves().SelectedOne == goat);
  tap(0, 1);

  // The counts and the goat's point change at once; the glide has not begun.
  EXPECT_EQ(cell(1, 1).GoatCount, 3);
  EXPECT_EQ(cell(0, 1).GoatCount, 1);
  EXPECT_EQ(whereIs(goat), "01");
  EXPECT_EQ(info(1), "1");
  EXPECT_FALSE(GetConnectedCells::Playable);
  EXPECT_TRUE(GetConnectedCells::TempGoatCells.empty());
  EXPECT_TRUE(goat->child(0)->activeSelf());
  log().clear();

  // The label goes with the first step of the glide; the goat left on top shows its own number.
  frames(1);
  EXPECT_FALSE(goat->child(0)->activeSelf());
  EXPECT_TRUE(below->child(0)->activeSelf());
  EXPECT_EQ(below->child(0)->child(0)->get<Text>()->text, "3");
  EXPECT_LT(distance(goat->position(), layout::pointPosition(0, 1)),
            distance(layout::pointPosition(1, 1), layout::pointPosition(0, 1)));

  // Every tap in the two seconds is refused.
  tap(3, 3);
  EXPECT_TRUE(moves().SelectedOne == goat);

  frames(framesIn(2) - 2);
  EXPECT_EQ(TransitionsOnGrids::TurnFor, "Goat");
  EXPECT_FALSE(GetConnectedCells::Playable);
  EXPECT_EQ(logCount("goat length: 16"), 0);

  // Two seconds after the move: the turn switch, then the tiger's end-of-move check, which sees
  // the tigers to move and so starts no threat check.
  frames(1);
  EXPECT_EQ(TransitionsOnGrids::TurnFor, "Tiger");
  EXPECT_TRUE(moves().TigerTurn->tint == toMove);
  EXPECT_TRUE(moves().GoatTurn->tint == waiting);
  EXPECT_EQ(goat->get<Image>()->sprite, "goat");
  EXPECT_FALSE(moves().SelectedOne);
  EXPECT_TRUE(GetConnectedCells::Playable);
  EXPECT_EQ(logCount("goat length: 16"), 1);
  EXPECT_EQ(logCount("Checking threats"), 0);
  EXPECT_LT(distance(goat->position(), layout::pointPosition(0, 1)), 0.01f);
  EXPECT_FALSE(goat->child(0)->activeSelf());
}

TEST_F(MovesTest, GlideArrivesInOneFrameWhenSpeedTimesFrameReachesOne) {
  struct Case {
    double dt;
    float speed;
    bool arrives;
  };
  for (const Case& c : {Case{0.25, 5, true}, Case{kDt, 64, true}, Case{kDt, 5, false}}) {
    SCOPED_TRACE(c.dt);
    startGame(1, c.dt);
    moves()._Speed = c.speed;
    ObjectRef goat = topAt(1, 1);
    moves().SelectedObject(goat);
    moves().Transit(point(0, 1));
    frames(1);
    EXPECT_EQ(goat->position() == layout::pointPosition(0, 1), c.arrives);
    EXPECT_EQ(goat->depth, 0);
  }
}

TEST_F(MovesTest, TapOnAnOccupiedPointGoesToThePiece) {
  startGame(1);
  setBoard({".....", ".GG..", "..T..", ".....", "....."});
  ObjectRef left = topAt(1, 1), right = topAt(1, 2);
  tap(1, 1);
  ASSERT_TRUE(moves().SelectedOne == left);

  // The tiger's point is one of the goat's destinations, but the tap is the tiger's.
  tap(2, 2);
  EXPECT_TRUE(moves().SelectedOne == left);
  EXPECT_EQ(whereIs(left), "11");
  EXPECT_EQ(cell(2, 2).TigerCount, 1);
  EXPECT_TRUE(GetConnectedCells::Playable);

  // So is the other goat's: the tap selects that goat.
  tap(1, 2);
  EXPECT_TRUE(moves().SelectedOne == right);
  EXPECT_EQ(whereIs(left), "11");
  EXPECT_EQ(info(1), "0");

  tap(0, 2);
  EXPECT_EQ(whereIs(right), "02");
  EXPECT_EQ(info(1), "1");
}

TEST_F(MovesTest, TapOnATigerSelectsNothing) {
  struct Case {
    const char* what;
    bool tigersThinking;
    int row, col;
  };
  const Case cases[] = {
      {"free tiger, goats to move", false, 2, 2},
      {"free tiger, tigers thinking", true, 2, 2},
      {"trapped tiger", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startGame(2);
    setBoard({"XGG..", "GG...", "G.T..", ".....", "....G"});
    if (c.tigersThinking) tigersToMove();
    ObjectRef tiger = topAt(c.row, c.col);
    tap(c.row, c.col);
    EXPECT_FALSE(moves().SelectedOne);
    EXPECT_FALSE(moves().PrevObject);
    EXPECT_EQ(tiger->get<Image>()->sprite, "tiger");
    EXPECT_EQ(logCount("Selected object is: Tiger(Clone)"), 0);
  }
}

// Called directly, the selection lets a trapped tiger through; moving it moves nothing and only
// starts the turn switch and the checks of the free tigers again.
TEST_F(MovesTest, TrappedTigerSelectedDirectlyOnlyRestartsTheTasks) {
  startGame(2);
  setBoard({"XGG.T", "GG...", "G.G..", ".....", "....."});
  ObjectRef trapped = topAt(0, 0);
  moves().SelectedObject(trapped);
  EXPECT_TRUE(moves().SelectedOne == trapped);
  EXPECT_EQ(trapped->get<Image>()->sprite, "tiger");
  EXPECT_EQ(logCount("Selected object is: Tiger(Clone)"), 1);

  moves().Transit(point(0, 3));
  EXPECT_EQ(whereIs(trapped), "00");
  EXPECT_EQ(cell(0, 0).TigerCount, 1);
  EXPECT_EQ(cell(0, 3).TigerCount + cell(0, 3).GoatCount, 0);
  EXPECT_TRUE(GetConnectedCells::Playable);
  EXPECT_TRUE(world.taskRunning(moves()._GlobalHolder));
  EXPECT_EQ(moves()._Global.size(), 1u);  // the free tiger only

  frames(framesIn(2));
  EXPECT_FALSE(moves().SelectedOne);
  EXPECT_EQ(TransitionsOnGrids::TurnFor, "Goat");
  EXPECT_EQ(logCount("goat length: 6"), 1);

  // A goat selected in those two seconds has the turn pass to the tigers without a goat move.
  moves().SelectedObject(trapped);
  moves().Transit(point(0, 3));
  moves().SelectedObject(topAt(2, 2));
  frames(framesIn(2));
  EXPECT_EQ(TransitionsOnGrids::TurnFor, "Tiger");
  EXPECT_EQ(info(1), "0");
}

}  // namespace
}  // namespace tg::rules
