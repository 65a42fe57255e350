// The tigers' play: what one analysis records, which move the turn plays, and the passes.
#include "GameFixture.h"

namespace tg::rules {
namespace {

using TigerAITest = GameTest;

struct Analysis {
  const char* what;
  std::array<const char*, 5> rows;
  // For each tiger in reading order: "capture fork step", each a landing point or "-".
  const char* moves;
};

const Analysis kAnalyses[] = {
    {"captures along DBR and VB: DBR is taken, and the step is kept too",
     {"T....", "GG...", ".....", ".....", "....."},
     "22 - 01"},
    {"captures along DTR and DBR: DBR is taken",
     {".....", ".G...", "T....", ".G...", "....."},
     "42 - 10"},
    {"only steps, toward DTR and DBR: DTR is taken",
     {"G....", "G....", "TT...", "G....", "G...."},
     "- - 11 | - - 11"},
    {"an even point has no diagonal capture",
     {".....", "..T..", "...G.", ".....", "....."},
     "- 22 -"},
    {"a stack is captured like one goat", {".....", ".....", ".....", "..3..", "..T.."}, "22 - 31"},
    {"forks toward DTR and DBL: DTR is tried first",
     {"G....", ".G...", "..TGG", "..G..", "..G.."},
     "- 13 -"},
    {"an odd candidate forks along its diagonal beside an even tiger",
     {".T...", "...G.", ".....", ".....", "....."},
     "- 02 -"},
    {"an even candidate has no diagonal fork beside an odd tiger",
     {".....", ".T...", "...GG", ".....", "....."},
     "- - 00"},
    {"boxed in without a capture: nothing", {"TGG..", "GG...", "G.G..", ".....", "....."}, "- - -"},
};

TEST_F(TigerAITest, AnalysisRecordsOneCaptureForkAndStepPerTiger) {
  for (const Analysis& a : kAnalyses) {
    SCOPED_TRACE(a.what);
    startGame(1);
    setBoard(a.rows);
    TigerAI& t = ai();
    const std::vector<ObjectRef> tigers = tagged("Tiger");
    for (ObjectRef tiger : tigers) t.CheckForAdjacentsAndAi(tiger, board().GridMatrix);

    auto pick = [&](const PieceMap& m, ObjectRef tiger) {
      return m.contains(tiger) ? nameOf(m.at(tiger)) : std::string("-");
    };
    std::string got;
    std::vector<ObjectRef> edible, forks, steps;
    for (ObjectRef tiger : tigers) {
      got += (got.empty() ? "" : " | ") + pick(t.EdibleDict, tiger) + " " +
             pick(t.ForkDict, tiger) + " " + pick(t.AdjacentsDict, tiger);
      if (t.EdibleDict.contains(tiger)) edible.push_back(tiger);
      if (t.ForkDict.contains(tiger)) forks.push_back(tiger);
      if (t.AdjacentsDict.contains(tiger)) steps.push_back(tiger);
    }
    EXPECT_EQ(got, a.moves);
    // Each list holds its map's tigers once, in the order they were analysed.
    EXPECT_EQ(t.EdibleList, edible);
    EXPECT_EQ(t.ForkList, forks);
    EXPECT_EQ(t.AdjacentsList, steps);
    EXPECT_EQ(t.countCheck, static_cast<int32_t>(tigers.size()));
  }
}

TEST_F(TigerAITest, TurnPlaysACaptureElseAForkElseAStep) {
  struct Case {
    const char* what;
    std::array<const char*, 5> rows;
    size_t tiger;  // which tiger moves, in reading order
    const char* to;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"a capture beats a fork",
       {"G....", ".G...", "..TGG", "G.G..", "T.G.."},
       1,
       "20",
       {"Going to eat"}},
      {"a fork beats a step",
       {".T...", "...G.", ".....", ".....", "....T"},
       0,
       "02",
       {"Going to eat", "Going to fork"}},
      {"a step when nothing else",
       {"T....", ".....", ".....", ".....", "....G"},
       0,
       "11",
       {"Going to eat", "Going to adjacents"}},
  };
  const std::vector<std::string> aiLines = {"Going to eat", "Going to fork", "Going to adjacents",
                                            "Tigers pass"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startGame(1);
    setBoard(c.rows);
    const std::vector<ObjectRef> tigers = tagged("Tiger");
    tigersToMove();
    // The turn is handed over in the first frame, analysed in the second, played in the third.
    frames(2);
    EXPECT_TRUE(logOf(aiLines).empty());
    EXPECT_FALSE(moves().SelectedOne);
    frames(1);
    EXPECT_EQ(logOf(aiLines), c.log);
    EXPECT_TRUE(moves().SelectedOne == tigers[c.tiger]);
    EXPECT_EQ(whereIs(tigers[c.tiger]), c.to);
    EXPECT_FALSE(GetConnectedCells::Playable);
  }
}

// Plays the first goat that has an empty point to go to.
void playAnyGoat(GameTest& t) {
  for (ObjectRef goat : t.tagged("Goat")) {
    t.moves().SelectedObject(goat);
    for (ObjectRef p : std::vector<ObjectRef>(GetConnectedCells::TempGoatCells))
      if (cellOf(p)->empty()) {
        t.moves().Transit(p);
        return;
      }
  }
  FAIL() << "no goat can move";
}

TEST_F(TigerAITest, TurnIsHandedToTheTigersOncePerTurn) {
  startGame(2);
  // Before the first pass the tigers do nothing, frame after frame.
  frames(framesIn(3));
  EXPECT_FALSE(ai().Prioritize);
  EXPECT_EQ(logCount("Going to eat"), 0);

  for (int turn = 1; turn <= 2; ++turn) {
    SCOPED_TRACE(turn);
    playAnyGoat(*this);
    frames(framesIn(2));
    ASSERT_EQ(TransitionsOnGrids::TurnFor, "Tiger");
    const int threatChecks = logCount("Checking threats");
    frames(1);
    ASSERT_TRUE(ai().Prioritize);
    EXPECT_EQ(ai().Prioritize->size(), 2u);
    // However long the tigers' turn lasts, it is one pass and one move.
    frames(framesIn(2) + 2);
    EXPECT_EQ(logCount("Going to eat"), turn);
    EXPECT_EQ(TransitionsOnGrids::TurnFor, "Goat");
    EXPECT_TRUE(GetConnectedCells::Playable);
    EXPECT_EQ(info(1), std::to_string(turn));  // tiger moves are not counted
    EXPECT_GT(logCount("Checking threats"), threatChecks);
  }
}

TEST_F(TigerAITest, TrappedTigerIsNeitherAnalysedNorMoved) {
  startGame(2);
  setBoard({"XGG..", "GG...", "G.G..", ".....", "....T"});
  ObjectRef trapped = topAt(0, 0), free = topAt(4, 4);
  tigersToMove();
  frames(1);
  ASSERT_TRUE(ai().Prioritize);
  EXPECT_EQ(*ai().Prioritize, std::vector<ObjectRef>{free});
  frames(2);
  EXPECT_EQ(whereIs(free), "33");
  EXPECT_EQ(whereIs(trapped), "00");
  EXPECT_EQ(ai().countCheck, 0);
}

TEST_F(TigerAITest, NewPassForgetsTheMovesOfTheLastOne) {
  startGame(2);
  setBoard({"TGG..", "GG...", "G.G..", ".....", "....T"});
  ObjectRef boxed = topAt(0, 0), free = topAt(4, 4);
  // What a last pass left behind for the tiger that is now boxed in.
  TigerAI& t = ai();
  t.EdibleDict.Add(boxed, point(0, 3));
  t.EdibleList.push_back(boxed);
  t.ForkDict.Add(boxed, point(0, 3));
  t.ForkList.push_back(boxed);
  t.AdjacentsDict.Add(boxed, point(0, 3));
  t.AdjacentsList.push_back(boxed);

  tigersToMove();
  frames(3);
  EXPECT_EQ(logOf({"Going to eat", "Going to fork", "Going to adjacents"}),
            (std::vector<std::string>{"Going to eat", "Going to adjacents"}));
  EXPECT_EQ(whereIs(boxed), "00");
  EXPECT_EQ(whereIs(free), "33");
  EXPECT_TRUE(t.EdibleList.empty());
  EXPECT_TRUE(t.ForkList.empty());
  EXPECT_EQ(t.AdjacentsList, std::vector<ObjectRef>{free});
}

// Free tigers with no move at all hand the turn back as after a move.
TEST_F(TigerAITest, TigersWithoutAMovePass) {
  startGame(1);
  setBoard({"TGG..", "GG...", "G.G..", ".....", "....."});
  tigersToMove();
  frames(3);
  EXPECT_EQ(logOf({"Going to eat", "Tigers pass", "Goats pass"}),
            (std::vector<std::string>{"Going to eat", "Tigers pass"}));
  EXPECT_EQ(TransitionsOnGrids::TurnFor, "Goat");
  EXPECT_TRUE(moves().GoatTurn->tint == moves().Turns[0]);
  EXPECT_TRUE(moves().TigerTurn->tint == moves().Turns[1]);
  EXPECT_TRUE(GetConnectedCells::Playable);
  EXPECT_EQ(logCount("Checking threats"), 1);

  frames(framesIn(3));
  EXPECT_EQ(logCount("Tigers pass"), 1);
  EXPECT_EQ(logCount("Goats pass"), 0);
  tap(2, 2);
  EXPECT_TRUE(moves().SelectedOne == topAt(2, 2));
}

// Goats with nowhere to go hand the turn to the tigers: here a capture lands on the last point
// that the stack in the corner could have gone to.
TEST_F(TigerAITest, GoatsWithoutAMovePass) {
  startGame(3);
  setBoard({"9T...", "T....", "..G..", "...T.", "....."});
  ObjectRef jumper = topAt(3, 3);
  tigersToMove();
  frames(3);
  ASSERT_EQ(whereIs(jumper), "11");
  frames(framesIn(2));
  ASSERT_EQ(TransitionsOnGrids::TurnFor, "Goat");
  EXPECT_EQ(logCount("goat length: 9"), 3);
  EXPECT_FALSE(GetConnectedCells::GameOver);
  EXPECT_EQ(logCount("Goats pass"), 0);

  frames(1);
  EXPECT_EQ(logCount("Goats pass"), 1);
  EXPECT_EQ(TransitionsOnGrids::TurnFor, "Tiger");
  EXPECT_TRUE(moves().TigerTurn->tint == moves().Turns[0]);
  EXPECT_TRUE(moves().GoatTurn->tint == moves().Turns[1]);
  EXPECT_TRUE(GetConnectedCells::Playable);
  EXPECT_EQ(info(1), "0");

  // The tigers then move as in any turn of theirs.
  frames(3);
  EXPECT_EQ(logCount("Going to eat"), 2);
  EXPECT_FALSE(GetConnectedCells::Playable);
}

}  // namespace
}  // namespace tg::rules
