#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "StatsFixture.h"

namespace tg::stats_test {
namespace {

using Texts4 = std::array<std::string, 4>;
using Infos = std::array<std::string, 5>;

// Three games from a fresh installation: a win in 30, a loss, a win in 20. Each game starts with
// the load, as the game scene does, so the files carry the record from one game to the next.
TEST_F(StatsTest, ThreeGamesWinLoseWinKeepTheRecordTheScreenAndTheFiles) {
  startGame();
  EXPECT_EQ(S::AttemptAmt, 1);
  EXPECT_EQ(infoTexts(), (Infos{"0", "0", kUntouched, kUntouched, kUntouched}));
  endGame(true, 30);
  EXPECT_EQ(record(), (Record{1111, 1, 1, 100, 30, 30, {30}}));
  EXPECT_EQ(S::Points, 1111);
  EXPECT_EQ(scoreTexts(),
            (Texts4{"1111", "HIGH SCORE : 1111", "CURRENT SCORE : 1111", "HIGHEST : 1111"}));
  EXPECT_EQ(infoTexts(), (Infos{"1", "1", "100", "30", "30"}));
  EXPECT_EQ(scoreFile(), "1111,1,1,100,30,30\n");
  EXPECT_EQ(movesFile(), "0,30\n");

  startGame();
  EXPECT_EQ(texts.points->text, "1111");  // the last game's score, later in the run
  endGame(false, 41);
  EXPECT_EQ(record(), (Record{1111, 2, 1, 50, 30, 30, {30}}));
  EXPECT_EQ(S::Points, 555);
  EXPECT_EQ(scoreTexts(),
            (Texts4{"555", "HIGH SCORE : 1111", "CURRENT SCORE : 555", "HIGHEST : 1111"}));
  EXPECT_EQ(infoTexts(), (Infos{"2", "1", "50", "30", "30"}));
  EXPECT_EQ(scoreFile(), "1111,2,1,50,30,30\n");
  EXPECT_EQ(movesFile(), "0,30\n");

  startGame();
  log.clear();
  endGame(true, 20);
  EXPECT_EQ(record(), (Record{1333, 3, 2, 66, 25, 20, {30, 20}}));
  EXPECT_EQ(S::Points, 1333);
  // The big text still shows the best from before this game; the small one the new best.
  EXPECT_EQ(scoreTexts(),
            (Texts4{"1333", "HIGH SCORE : 1111", "CURRENT SCORE : 1333", "HIGHEST : 1333"}));
  EXPECT_EQ(infoTexts(), (Infos{"3", "2", "66", "25", "20"}));
  EXPECT_EQ(scoreFile(), "1333,3,2,66,25,20\n");
  EXPECT_EQ(movesFile(), "0,30,20\n");
  EXPECT_EQ(log, std::vector<std::string>{"avg move counted 25"});
}

TEST_F(StatsTest, ALossBeforeAnyWinScoresZeroAndLeavesAverageAndFewestUnshown) {
  startGame();
  endGame(false, 12);
  EXPECT_EQ(record(), (Record{0, 1, 0, 0, 1, 1000, {}}));
  EXPECT_EQ(S::Points, 0);
  EXPECT_EQ(scoreTexts(), (Texts4{"0", "HIGH SCORE : 0", "CURRENT SCORE : 0", "HIGHEST : 0"}));
  EXPECT_EQ(infoTexts(), (Infos{"1", "0", "0", kUntouched, kUntouched}));
  EXPECT_EQ(scoreFile(), "0,1,0,0,1,1000\n");
  EXPECT_EQ(movesFile(), "0\n");
  EXPECT_TRUE(log.empty());  // no average is counted on a loss
}

TEST_F(StatsTest, AWinInZeroMovesScoresTheLargestIntegerAndBecomesTheHighScore) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  startGame();
  endGame(true, 0);
  EXPECT_EQ(record(), (Record{kMax, 1, 1, 100, 0, 0, {0}}));
  EXPECT_EQ(S::Points, kMax);
  EXPECT_EQ(scoreTexts(), (Texts4{"2147483647", "HIGH SCORE : 2147483647",
                                  "CURRENT SCORE : 2147483647", "HIGHEST : 2147483647"}));
  EXPECT_EQ(infoTexts(), (Infos{"1", "1", "100", "0", "0"}));
  EXPECT_EQ(scoreFile(), "2147483647,1,1,100,0,0\n");
  EXPECT_EQ(movesFile(), "0,0\n");  // written as kept; the reader drops it
}

// The average divides by the win count, which outruns the list once the moves file was lost.
TEST_F(StatsTest, TheAverageDividesByTheWinsNotByTheListLength) {
  setRecord({500, 4, 3, 75, 20, 18, {}});
  endGame(true, 40);
  EXPECT_EQ(S::avgMoves, 10);
  EXPECT_EQ(S::minMoves, 18);
  EXPECT_EQ(S::AvgMovesCalc, std::vector<int32_t>{40});
  EXPECT_EQ(log, std::vector<std::string>{"avg move counted 10"});
}

// A record that has run far enough wraps its sums and products instead of trapping.
TEST_F(StatsTest, AHugeRecordWrapsItsSumAndProduct) {
  setRecord({7, 3, 2, 66, 5, 5, {2147483000}});
  endGame(true, 1000);  // the sum wraps to -2147483296; / 3 wins
  EXPECT_EQ(S::avgMoves, -715827765);
  EXPECT_EQ(scoreFile(), "7,3,3,100,-715827765,5\n");

  // 65536 * 65536 * 70000 wraps to 0: a win over a zero product saturates.
  setRecord({7, 65536, 0, 0, 1, 65536, {}});
  endGame(true, 70000);
  EXPECT_EQ(S::avgMoves, 70000);
  EXPECT_EQ(S::Points, std::numeric_limits<int32_t>::max());
}

TEST_F(StatsTest, WinPercentageCountsTheOpenAttemptOnlyWhenNoGameEnded) {
  setRecord({0, 3, 2, 100, 1, 1000, {}});
  Statistics::GetWinPercentageOnSkip(true);
  EXPECT_EQ(S::WinPercentage, 100);
  Statistics::GetWinPercentageOnSkip(false);
  EXPECT_EQ(S::WinPercentage, 66);
  S::AttemptAmt = 0;
  Statistics::CalcWinPercentage();
  EXPECT_EQ(S::WinPercentage, 0);
  EXPECT_TRUE(log.empty());
}

// Markers mean no won game yet; everything else is shown, negative numbers with their sign.
TEST_F(StatsTest, InformationSetupSkipsOnlyTheFieldsThatHoldNoValue) {
  struct Case {
    Record r;
    Infos shown;
  };
  const Case cases[] = {
      {{0, 0, 0, 55, 1, 1000, {}}, {"0", "0", kUntouched, kUntouched, kUntouched}},
      {{0, 2, 1, 50, 2, 999, {}}, {"2", "1", "50", "2", "999"}},
      {{0, -1, -4, -7, 0, -3, {}}, {"-1", "-4", kUntouched, "0", "-3"}},
  };
  for (const Case& c : cases) {
    for (auto& info : texts.Informations) info->text = kUntouched;
    setRecord(c.r);
    Statistics::InformationSetup(texts);
    EXPECT_EQ(infoTexts(), c.shown) << ::testing::PrintToString(c.r);
    EXPECT_EQ(texts.Informations[0]->text, kUntouched);
    EXPECT_EQ(texts.Informations[1]->text, kUntouched);
  }
}

// A screen whose texts are gone (the scene unloading) still closes and saves the record.
TEST_F(StatsTest, TextsThatAreGoneAreSkipped) {
  texts.Informations.resize(2);
  texts.CurrentScore = {};
  world.destroy(texts.HighScore.object());
  world.frame(0.1);
  startGame();
  endGame(true, 30);
  EXPECT_EQ(scoreFile(), "1111,1,1,100,30,30\n");
  EXPECT_EQ(texts.points->text, "1111");
}

}  // namespace
}  // namespace tg::stats_test
