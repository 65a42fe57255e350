// The threat check: which goats the free tigers could take next, found one tiger a frame, lit
// during the goats' turn and put out when a move is accepted.
#include "GameFixture.h"

namespace tg::rules {
namespace {

using ThreatsTest = GameTest;

// The points whose highlight plays, in reading order.
std::string lit(GameTest& t) {
  std::vector<ObjectRef> on;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      if (t.point(r, c)->get<Animator>()->GetBool("Show")) on.push_back(t.point(r, c));
  return t.namesOf(on);
}

TEST_F(ThreatsTest, ListsEveryGoatAFreeTigerCouldTake) {
  struct Case {
    const char* what;
    std::array<const char*, 5> rows;
    const char* threats;  // in order of discovery
    int tested;           // tigers tested
  };
  const Case cases[] = {
      {"one goat, two tigers: listed twice",
       {".T...", "TG...", ".....", ".....", "....."},
       "11 11",
       2},
      {"DTL before HR", {".....", ".G...", "..TG.", ".....", "....."}, "11 23", 1},
      {"a stack like one goat", {".....", ".....", ".....", "..3..", "..T.."}, "32", 1},
      {"nothing beyond the edge or an occupied point",
       {"..T..", "..G..", "..TGG", "T....", "G...."},
       "",
       3},
      {"no diagonal from an even point", {".....", "..T..", "...G.", ".....", "....."}, "", 1},
      {"a trapped tiger is not tested", {"X...T", "G....", ".....", ".....", "....."}, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startGame(1);
    setBoard(c.rows);
    board().RestartThreatCheck();
    frames(c.tested);
    EXPECT_FALSE(world.taskRunning(board().threat));
    EXPECT_EQ(namesOf(ThreatCheck::theats), c.threats);
    EXPECT_EQ(logCount("Checking threats"), c.tested);
    std::vector<ObjectRef> unique;
    for (int r = 0; r < 5; ++r)
      for (int col = 0; col < 5; ++col)
        if (std::count(ThreatCheck::theats.begin(), ThreatCheck::theats.end(), point(r, col)))
          unique.push_back(point(r, col));
    EXPECT_EQ(lit(*this), namesOf(unique));

    // One dimming puts every light out, a point listed twice included, and keeps the list.
    ThreatCheck::threatCheck->DimmedUpThreats();
    EXPECT_EQ(lit(*this), "");
    EXPECT_EQ(namesOf(ThreatCheck::theats), c.threats);
  }
}

TEST_F(ThreatsTest, TestsOneTigerAFrameFromTheOpening) {
  startGame(3);
  // The first tiger is tested as the check starts, in the scene's set-up.
  EXPECT_EQ(logCount("Checking threats"), 1);
  EXPECT_EQ(namesOf(ThreatCheck::theats), "11 31 33 13");
  frames(1);
  EXPECT_EQ(logCount("Checking threats"), 2);
  EXPECT_EQ(namesOf(ThreatCheck::theats), "11 31 33 13 31 11");
  frames(1);
  EXPECT_EQ(logCount("Checking threats"), 3);
  EXPECT_EQ(namesOf(ThreatCheck::theats), "11 31 33 13 31 11 13 33");
  EXPECT_TRUE(world.taskRunning(board().threat));
  frames(1);
  EXPECT_FALSE(world.taskRunning(board().threat));
  EXPECT_EQ(logCount("Checking threats"), 3);
  EXPECT_EQ(lit(*this), "11 13 31 33");
}

TEST_F(ThreatsTest, AcceptedMoveStopsACheckStillRunning) {
  startGame(3);
  ASSERT_EQ(lit(*this), "11 13 31 33");
  tap(1, 1);
  tap(1, 2);
  EXPECT_EQ(lit(*this), "");
  EXPECT_EQ(namesOf(ThreatCheck::theats), "11 31 33 13");
  EXPECT_FALSE(world.taskRunning(board().threat));

  // The rest of the old check never runs, so nothing lights up during the tigers' turn.
  frames(framesIn(2));
  EXPECT_EQ(TransitionsOnGrids::TurnFor, "Tiger");
  EXPECT_EQ(logCount("Checking threats"), 1);
  EXPECT_EQ(lit(*this), "");
}

}  // namespace
}  // namespace tg::rules
