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

// Each frame the glide closes its share of the gap, until the gap is within a quarter of a unit:
// that frame ends it on the point, well within the course, and the piece then stays there. A
// step along a line and a tiger's jump alike.
TEST_F(MovesTest, GlideEndsOnItsPointOnceWithinAQuarterOfAUnit) {
  struct Case {
    const char* what;
    std::array<const char*, 5> board;  // none: the opening
    int fromRow, fromCol, toRow, toCol;
  };
  for (const Case& c :
       {Case{"a goat's step", {}, 1, 1, 0, 1},
        Case{"a tiger's jump", {".....", ".....", "..T..", "..G..", "....."}, 2, 2, 4, 2}}) {
    SCOPED_TRACE(c.what);
    startGame(1);
    if (c.board[0]) {
      setBoard(c.board);
      TransitionsOnGrids::TurnFor = "Tiger";
    }
    ObjectRef piece = topAt(c.fromRow, c.fromCol);
    moves().SelectedObject(piece);
    moves().Transit(point(c.toRow, c.toCol));
    const Vec2 there = layout::pointPosition(c.toRow, c.toCol);
    const float share = moves()._Speed * static_cast<float>(kDt);
    int arrived = -1;
    for (int frame = 0; frame < framesIn(2) - 1 && piece; ++frame) {
      const float before = distance(piece->position(), there);
      frames(1);
      const float after = distance(piece->position(), there);
      if (arrived >= 0) {
        EXPECT_EQ(after, 0.0f) << "frame " << frame;
      } else if (piece->position() == there) {
        arrived = frame;
        EXPECT_LT(before, TransitionsOnGrids::kGlideEndsWithin);
      } else {
        EXPECT_GE(before, TransitionsOnGrids::kGlideEndsWithin);
        EXPECT_NEAR(after, before * (1 - share), 1e-3f * before);
      }
    }
    EXPECT_GT(arrived, 10) << "the glide is seen on its way";
  }
}

// Once its piece stands on its point the glide is over: a piece put elsewhere afterwards, with
// things shown and hidden and turns switched meanwhile, stays where it was put.
TEST_F(MovesTest, AnEndedGlideLeavesItsPieceAlone) {
  startGame(1);
  ObjectRef goat = topAt(1, 1);
  moves().SelectedObject(goat);
  moves().Transit(point(0, 1));
  for (int frame = 0; frame < framesIn(1.5) && goat->position() != layout::pointPosition(0, 1);
       ++frame)
    frames(1);
  ASSERT_LT(distance(goat->position(), layout::pointPosition(0, 1)), 0.01f);
  const Vec2 elsewhere = goat->localPosition() + Vec2{30, 40};
  goat->setLocalPosition(elsewhere);
  GameObject& other = *world.findByName("MoveMarks").get();
  other.SetActive(false);
  frames(1);
  other.SetActive(true);
  frames(framesIn(4));
  ASSERT_TRUE(goat);
  EXPECT_EQ(goat->localPosition(), elsewhere);
}

// Each frame the glide heads for where its point stands then, from where its piece stands then:
// a point, a piece or a board moved on the way counts in the next frame, and so does a label
// shown again.
TEST_F(MovesTest, GlideFollowsWhatChangesOnItsWay) {
  struct Case {
    const char* what;
    std::function<void(GameObject& goat, GameObject& to)> change;
  };
  const Case cases[] = {
      {"the point moves",
       [](GameObject&, GameObject& to) {
         to.setPosition(to.position() + Vec2{40, -30});
       }},
      {"the piece moves",
       [](GameObject& goat, GameObject&) {
         goat.setPosition(goat.position() + Vec2{-25, 10});
       }},
      {"the board moves",
       [](GameObject& goat, GameObject&) {
         GameObject& board = *goat.parent().get();
         board.setLocalPosition(board.localPosition() + Vec2{15, 20});
       }},
      {"the label is shown again",
       [](GameObject& goat, GameObject&) { goat.child(0)->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startGame(1);
    ObjectRef goat = topAt(1, 1), to = point(0, 1);
    moves().SelectedObject(goat);
    moves().Transit(to);
    frames(3);
    c.change(*goat.get(), *to.get());
    const Vec2 here = goat->position(), there = to->position();
    frames(1);
    const float share = moves()._Speed * static_cast<float>(kDt);
    EXPECT_LT(distance(goat->position(), here + (there - here) * share), 1e-3f);
    EXPECT_FALSE(goat->child(0)->activeSelf());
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

// A position where the goat on (1,1) has only occupied destinations: a trapped tiger on (0,0), a
// goat on (0,1), a stack of three on (1,2) and a free tiger on (2,1).
constexpr std::array<const char*, 5> kHemmedIn = {"XGG..", "GG3..", "GTG..", ".....", "....."};

using Counts = std::array<std::array<std::pair<int32_t, int32_t>, 5>, 5>;

struct OccupiedPoint {
  const char* what;
  int row, col;
};
constexpr OccupiedPoint kOccupied[] = {
    {"a trapped tiger", 0, 0}, {"a goat", 0, 1}, {"a goat stack", 1, 2}, {"a free tiger", 2, 1}};

class OccupiedTest : public GameTest {
 protected:
  void SetUp() override {
    startGame(2);
    setBoard(kHemmedIn);
    goat = topAt(1, 1);
    moves().SelectedObject(goat);
    destinations = namesOf(GetConnectedCells::TempGoatCells);
    before = counts();
    log().clear();
  }
  Counts counts() {
    Counts out{};
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) out[r][c] = {cell(r, c).GoatCount, cell(r, c).TigerCount};
    return out;
  }
  // Nothing moved and no count went wrong.
  void expectBoardAsBefore() {
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(whereIs(goat), "11");
    EXPECT_EQ(info(1), "0");
    EXPECT_TRUE(GetConnectedCells::Playable);
    EXPECT_FALSE(moves().AllowMove);
    EXPECT_FALSE(world.taskRunning(moves()._GlobalHolder));
  }
  void expectGoatStillSelected() {
    EXPECT_TRUE(moves().SelectedOne == goat);
    EXPECT_EQ(goat->get<Image>()->sprite, "goat_selected");
    EXPECT_EQ(namesOf(GetConnectedCells::TempGoatCells), destinations);
  }

  ObjectRef goat;
  std::string destinations;
  Counts before{};
};

// Every occupied neighbour is among the goat's destinations, yet a move there is refused like
// any other: nothing changes, nothing is logged, and the goat stays selected.
TEST_F(OccupiedTest, GoatMoveOntoAnOccupiedPointIsRefused) {
  ASSERT_EQ(destinations, "00 20 02 22 10 01 12 21");
  for (const OccupiedPoint& p : kOccupied) {
    SCOPED_TRACE(p.what);
    moves().Transit(point(p.row, p.col));
    expectBoardAsBefore();
    expectGoatStillSelected();
    EXPECT_TRUE(log().empty());
  }
  // Nor does anything happen later: no turn switch, no end-of-move check.
  frames(framesIn(3));
  expectBoardAsBefore();
  expectGoatStillSelected();
  EXPECT_EQ(TransitionsOnGrids::TurnFor, "Goat");
  EXPECT_EQ(logCount("goat length: 12"), 0);
}

// A piece answers taps on its whole point, also where the point reaches beyond the piece's
// drawing; an empty point still answers for itself.
TEST_F(OccupiedTest, APieceAnswersTapsOnItsWholePoint) {
  const float edge = layout::kPointSize / 2 - 5;
  ASSERT_GT(edge, layout::kPieceSize / 2);
  const Vec2 offsets[] = {{edge, 0},  {-edge, 0},   {0, edge},
                          {0, -edge}, {edge, edge}, {-edge, -edge}};
  for (const OccupiedPoint& p : kOccupied)
    for (Vec2 off : offsets) {
      SCOPED_TRACE(std::string(p.what) + " at " + std::to_string(off.x) + "," +
                   std::to_string(off.y));
      EXPECT_TRUE(world.hitTest(layout::pointPosition(p.row, p.col) + off) == topAt(p.row, p.col));
    }
  for (Vec2 off : offsets)
    EXPECT_TRUE(world.hitTest(layout::pointPosition(0, 3) + off) == point(0, 3));

  // So a tap at the edge of a tiger, free or trapped, is the tiger's and selects nothing.
  for (const OccupiedPoint& p : {kOccupied[0], kOccupied[3]}) {
    SCOPED_TRACE(p.what);
    world.click(world.hitTest(layout::pointPosition(p.row, p.col) + Vec2{edge, 0}));
    expectBoardAsBefore();
    expectGoatStillSelected();
    EXPECT_TRUE(log().empty());
  }
  // At the edge of a stack it takes the stack's top goat, as a tap on its middle does.
  ObjectRef top = topAt(1, 2);
  world.click(world.hitTest(layout::pointPosition(1, 2) + Vec2{0, -edge}));
  EXPECT_TRUE(moves().SelectedOne == top);
  EXPECT_EQ(logCount("Selected object is: Goat(Clone)"), 1);
  expectBoardAsBefore();
}

// The goats can move when one of them has an empty point one step along a line of its own
// point: a point with an even label has no diagonals, and a goat captured (its point's count
// gone) is not asked.
TEST_F(MovesTest, GoatsCanMoveOnlyAlongTheirOwnLines) {
  struct Case {
    const char* what;
    std::array<const char*, 5> position;
    bool can;
  };
  const Case cases[] = {
      {"a corner with only its diagonal open", {"GT...", "T....", ".....", ".....", "....."}, true},
      {"no diagonal from an even point", {"TGT..", ".T...", ".....", ".....", "....."}, false},
      {"an edge point boxed in on every line",
       {"TGT..", "TTT..", ".....", ".....", "....."},
       false},
      {"a stack with one step free", {"TTT..", "T4.T.", "TTT..", ".....", "....."}, true},
      {"every line of the stack closed", {"TTT..", "T4T..", "TTT..", ".....", "....."}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startGame(2);
    setBoard(c.position);
    EXPECT_EQ(board().GoatsCanMove(), c.can);
  }
  startGame(2);
  setBoard({"GT...", "T....", ".....", ".....", "....."});
  cell(0, 0).GoatCount = 0;  // the goat's point emptied, as by a capture on its way
  EXPECT_FALSE(board().GoatsCanMove());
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
