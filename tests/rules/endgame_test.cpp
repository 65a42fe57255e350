// Trapped tigers, their release, and the end of a game.
#include "GameFixture.h"

namespace tg::rules {
namespace {

using EndGameTest = GameTest;

bool shown(ObjectRef panel, size_t child) {
  return panel->child(child)->activeSelf();
}

TEST_F(EndGameTest, TigerIsTrappedOnlyWhenItsWholeRoomIsOccupied) {
  struct Case {
    const char* what;
    std::array<const char*, 5> rows;
    bool trapped;
  };
  const Case cases[] = {
      {"goats on every point", {"TGG..", "GG...", "G.G..", ".....", "....T"}, true},
      {"a tiger on the last point", {"TGT..", "GG...", "G.G..", ".....", "....."}, true},
      // No move at all, yet not trapped: the one empty point lies behind the other tiger.
      {"empty point behind a tiger", {"TT...", "GG...", "G.G..", ".....", "..GGG"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startGame(2);
    setBoard(c.rows);
    ObjectRef tiger = topAt(0, 0);
    board().checkGameOver(tiger);
    EXPECT_EQ(tiger->tag, c.trapped ? "Trapped" : "Tiger");
    EXPECT_TRUE(tiger->get<Image>()->tint == (c.trapped ? kTrappedTint : kFreeTint));
    EXPECT_FALSE(GetConnectedCells::GameOver);
    EXPECT_TRUE(GetConnectedCells::Playable);
  }
}

TEST_F(EndGameTest, ReleasedInTheFrameAfterItsRoomOpens) {
  startGame(2);
  setBoard({"TGG..", "GG...", "G.G..", ".....", "....T"});
  ObjectRef trapped = topAt(0, 0);
  board().checkGameOver(trapped);
  ASSERT_EQ(trapped->tag, "Trapped");
  log().clear();

  tap(2, 0);
  tap(3, 0);
  EXPECT_EQ(moves()._Global.size(), 1u);  // no end-of-move check for the trapped tiger
  EXPECT_EQ(trapped->tag, "Trapped");
  frames(1);
  EXPECT_EQ(trapped->tag, "Tiger");
  EXPECT_TRUE(trapped->get<Image>()->tint == kFreeTint);

  // Free again, it counts among the tigers: six goats are fewer than 2 x 2 + 3.
  frames(framesIn(2) - 1);
  EXPECT_EQ(logCount("goat length: 6"), 1);
  EXPECT_TRUE(GetConnectedCells::GameOver);
  EXPECT_TRUE(shown(board().GameOverPanel, 2));
}

// The release is looked for only when a count or what is shown changes: a trapped tiger stays
// trapped through frames in which nothing changes, and any writer of a count wakes the release.
TEST_F(EndGameTest, StaysTrappedUntilACountOfItsRoomChanges) {
  startGame(2);
  setBoard({"TGG..", "GG...", "G.G..", ".....", "....T"});
  ObjectRef trapped = topAt(0, 0);
  frames(1);
  board().checkGameOver(trapped);
  ASSERT_EQ(trapped->tag, "Trapped");
  frames(framesIn(3));
  EXPECT_EQ(trapped->tag, "Trapped");

  cell(2, 2).GoatCount += 0;  // written, not changed
  frames(1);
  EXPECT_EQ(trapped->tag, "Trapped");
  cell(2, 2).GoatCount -= 1;  // the far point of a diagonal, emptied by hand
  EXPECT_EQ(trapped->tag, "Trapped");
  frames(1);
  EXPECT_EQ(trapped->tag, "Tiger");
  EXPECT_TRUE(trapped->get<Image>()->tint == kFreeTint);
}

// The board keeps its shown pieces, and a room the records of its points, from one shown change
// to the next: tags and counts are still read as they are, and a piece or a point that is hidden,
// shown again or gone is seen at once.
TEST_F(EndGameTest, KeptPiecesAndRoomsFollowTagsCountsAndWhatIsShown) {
  startGame(3);
  const auto counted = [&](const char* what, size_t tigers, size_t goats) {
    SCOPED_TRACE(what);
    const auto [t, g] = board().countTigersAndGoats();
    EXPECT_EQ(t, tigers);
    EXPECT_EQ(g, goats);
    EXPECT_EQ(board().piecesTagged("Tiger"), tagged("Tiger"));
    EXPECT_EQ(board().piecesTagged("Goat"), tagged("Goat"));
  };
  counted("opening", 3, 24);
  ObjectRef tiger = tagged("Tiger")[1];
  tiger->tag = "Trapped";  // no shown change
  counted("a tag changed", 2, 24);
  tiger->tag = "Tiger";
  ObjectRef goat = tagged("Goat")[5];
  goat->SetActive(false);
  counted("a goat hidden", 3, 23);
  board().GamePanel->SetActive(false);
  counted("their parent hidden", 0, 0);
  board().GamePanel->SetActive(true);
  counted("their parent shown", 3, 23);
  goat->SetActive(true);
  counted("the goat shown", 3, 24);
  world.destroy(goat);
  frames(1);
  counted("the goat gone", 3, 23);

  setBoard({"TGG..", "GG...", "G.G..", ".....", "....T"});
  const Adjacents& corner = cell(0, 0);
  EXPECT_TRUE(corner.roomFull());
  cell(2, 2).GoatCount -= 1;  // the far point of a diagonal, emptied with nothing shown changing
  EXPECT_FALSE(corner.roomFull());
  cell(2, 2).GoatCount += 1;
  EXPECT_TRUE(corner.roomFull());
  world.destroy(point(2, 2));
  frames(1);
  EXPECT_FALSE(corner.roomFull());  // a point gone holds no piece
}

TEST_F(EndGameTest, GoatsWinWhenOneMoveTrapsTheLastTigers) {
  startGame(2);
  setBoard({"TG.GT", "GGGGG", "G.G.G", ".....", "....."});
  std::vector<ObjectRef> tigers = tagged("Tiger");
  tap(1, 2);
  tap(0, 2);
  frames(framesIn(2));
  for (ObjectRef t : tigers) {
    EXPECT_EQ(t->tag, "Trapped");
    EXPECT_TRUE(t->get<Image>()->tint == kTrappedTint);
  }
  EXPECT_TRUE(GetConnectedCells::GameOver);
  EXPECT_FALSE(GetConnectedCells::Playable);
  ObjectRef panel = board().GameOverPanel;
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(shown(panel, 1));
  EXPECT_FALSE(shown(panel, 2));
  EXPECT_EQ(ScreenFlowHandler::winAmt, 1);  // declared by the last check only
  EXPECT_EQ(logCount("goat length: 10"), 2);

  // The screen after the end: taps are refused, and the tigers' pass over no tiger is taken once.
  frames(framesIn(3));
  tap(1, 1);
  EXPECT_FALSE(moves().SelectedOne);
  EXPECT_EQ(logCount("Going to eat"), 1);
  EXPECT_EQ(logCount("Tigers pass"), 0);
  for (ObjectRef t : tigers) EXPECT_EQ(t->tag, "Trapped");
}

TEST_F(EndGameTest, OutcomesFollowTheFreeTigersAndTheGoatsLeft) {
  struct Case {
    int free, trapped, goats;
    bool goatsWin, tigersWin;
  };
  const Case cases[] = {
      {1, 0, 5, false, false}, {1, 0, 4, false, true},   {2, 0, 7, false, false},
      {2, 0, 6, false, true},  {5, 0, 13, false, false}, {5, 0, 12, false, true},
      {1, 1, 5, false, false}, {1, 1, 4, false, true},   {0, 1, 3, true, false},
      {0, 2, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.free << " free, " << c.trapped << " trapped, " << c.goats << " goats");
    startGame(1);
    // Goats in reading order from the top left, tigers along the bottom row, free ones first.
    std::array<std::string, 5> rows = {".....", ".....", ".....", ".....", "....."};
    for (int g = 0; g < c.goats; ++g) rows[g / 5][g % 5] = 'G';
    for (int t = 0; t < c.free + c.trapped; ++t) rows[4][t] = t < c.free ? 'T' : 'X';
    setBoard({rows[0].c_str(), rows[1].c_str(), rows[2].c_str(), rows[3].c_str(), rows[4].c_str()});
    const int wins = ScreenFlowHandler::winAmt;

    board().checkGameOver(topAt(4, 0));
    EXPECT_EQ(logCount("goat length: " + std::to_string(c.goats)), 1);
    EXPECT_EQ(GetConnectedCells::GameOver, c.goatsWin || c.tigersWin);
    EXPECT_EQ(GetConnectedCells::Playable, !(c.goatsWin || c.tigersWin));
    EXPECT_EQ(board().GameOverPanel->activeSelf(), c.goatsWin || c.tigersWin);
    EXPECT_EQ(shown(board().GameOverPanel, 1), c.goatsWin);
    EXPECT_EQ(shown(board().GameOverPanel, 2), c.tigersWin);
    EXPECT_EQ(ScreenFlowHandler::winAmt, wins + (c.goatsWin ? 1 : 0));
  }
}

TEST_F(EndGameTest, ForcedEndIsAGoatsWinThatLeavesInputAsItWas) {
  startGame(3);
  board().ForceGameOver();
  EXPECT_TRUE(GetConnectedCells::GameOver);
  EXPECT_TRUE(GetConnectedCells::Playable);
  EXPECT_TRUE(board().GameOverPanel->activeSelf());
  EXPECT_TRUE(shown(board().GameOverPanel, 1));
  EXPECT_FALSE(shown(board().GameOverPanel, 2));
  EXPECT_EQ(ScreenFlowHandler::winAmt, 1);
}

}  // namespace
}  // namespace tg::rules
