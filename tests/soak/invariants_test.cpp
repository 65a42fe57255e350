// The soak's own checks: each kind of broken board and record is caught and named, a sound one
// passes, and a run of seeded games through the whole application holds every check.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/rules/GameFixture.h"
#include "tools/soak/BoardInvariants.h"
#include "tools/soak/RecordCheck.h"
#include "tools/soak/SoakSession.h"

namespace tg {
namespace {

using soak::BoardInvariants;
using soak::RecordCheck;

class BoardInvariantsTest : public rules::GameTest {
 public:
  // Two tigers, the one on 00 with its whole room taken, the one on 44 free.
  void position() {
    startGame(2);
    setBoard({"TGG..", "GG...", "G.G..", ".....", "....T"});
    frames(1);  // the pieces taken off by setBoard are gone
    left().text = "6";
  }
  Text& left() { return *board().Informations[0].get(); }
  std::string check(bool atRest = false) { return BoardInvariants::check(world, atRest); }
};

TEST_F(BoardInvariantsTest, ASoundBoardPasses) {
  position();
  board().checkGameOver(topAt(0, 0));  // the end-of-move check tags the trapped tiger
  EXPECT_EQ(check(true), "");
  // Before the checks have run a trapped tiger may still be untagged.
  position();
  EXPECT_EQ(check(false), "");
}

TEST_F(BoardInvariantsTest, EachBrokenRuleIsNamed) {
  struct Case {
    const char* what;
    std::function<void(BoardInvariantsTest&)> breakIt;
    bool atRest;
    const char* message;
  };
  const Case cases[] = {
      {"a count above the goats there", [](auto& t) { t.cell(0, 1).GoatCount = 2; }, false,
       "point 01 counts 2 goats, 1 stand there"},
      {"a negative count", [](auto& t) { t.cell(3, 3).GoatCount = -1; }, false,
       "point 33 counts -1 goats"},
      {"a tiger not counted", [](auto& t) { t.cell(4, 4).TigerCount = 0; }, false,
       "point 44 counts 0 tigers, 1 stand there"},
      {"two tigers on a point",
       [](auto& t) {
         t.topAt(0, 0)->template get<GoatCellInfo>()->CurrentCell = t.point(4, 4);
         t.cell(4, 4).TigerCount = 2;
         t.cell(0, 0).TigerCount = 0;
       },
       false, "point 44 holds 2 tigers"},
      {"a free tiger tinted red",
       [](auto& t) { t.topAt(4, 4)->template get<Image>()->tint = rules::kTrappedTint; }, false,
       "tiger on point 44 tagged Tiger is tinted red"},
      {"a trapped tiger not tinted", [](auto& t) { t.topAt(4, 4)->tag = "Trapped"; }, false,
       "tiger on point 44 tagged Trapped is not tinted red"},
      {"an untagged tiger with a full room after the checks", [](auto&) {}, true,
       "tiger on point 00 tagged Tiger with its room full after the checks"},
      {"a trapped tiger with an open room after the checks",
       [](auto& t) {
         t.topAt(4, 4)->tag = "Trapped";
         t.topAt(4, 4)->template get<Image>()->tint = rules::kTrappedTint;
         t.board().checkGameOver(t.topAt(0, 0));
       },
       true, "tiger on point 44 tagged Trapped with its room open after the checks"},
      {"goats left behind the board", [](auto& t) { t.left().text = "7"; }, false,
       "goats left shows 7, 6 on the board"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    position();
    c.breakIt(*this);
    EXPECT_EQ(check(c.atRest), c.message);
  }
}

class RecordCheckTest : public ::testing::Test {
 public:
  void write(const std::string& score, const std::string& moves) {
    std::ofstream(folder.path() + "/Score.txt") << score;
    std::ofstream(folder.path() + "/MovesStore.txt") << moves;
  }
  tgtest::TempDir folder{"soak-record"};
};

TEST_F(RecordCheckTest, TheFilesAgainstTheGamesPlayed) {
  RecordCheck record(folder.path());
  EXPECT_EQ(record.check(), "") << "no game yet, no files";
  record.attempt();
  EXPECT_EQ(record.check(), "no Score.txt after 1 attempts");
  for (int game = 0; game < 2; ++game) record.attempt();
  record.goatsWon(40);
  record.goatsWon(20);
  // Three attempts, two wins of 40 and 20 moves: 66 %, average 30, fewest 20.
  struct Case {
    const char* score;
    const char* moves;
    const char* message;
  };
  const Case cases[] = {
      {"9,3,2,66,30,20\n", "0,40,20\n", ""},
      {"9,2,2,100,30,20\n", "0,40,20\n", "Score.txt 9,2,2,100,30,20: 2 attempts, 3 played"},
      {"9,3,1,33,30,20\n", "0,40,20\n", "Score.txt 9,3,1,33,30,20: 1 wins, 2 won"},
      {"9,3,2,67,30,20\n", "0,40,20\n", "Score.txt 9,3,2,67,30,20: win percentage 67, 66 expected"},
      {"9,3,2,66,30,20\n", "0,40\n", "MovesStore.txt holds 40, the wins took 40,20"},
      {"9,3,2,66,31,20\n", "0,40,20\n", "Score.txt 9,3,2,66,31,20: average 31, 30 expected"},
      {"9,3,2,66,30,40\n", "0,40,20\n", "Score.txt 9,3,2,66,30,40: fewest moves 40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    write(c.score, c.moves);
    EXPECT_EQ(record.check(), c.message);
  }
}

// Seeded games through the whole application: every tiger count, level, speed, frame rate, goat
// player and way of leaving comes up, and the record is checked after each.
TEST(SoakSession, SeededGamesHoldEveryCheck) {
  tgtest::TempDir folder{"soak-session"};
  soak::SoakSession session(folder.path(), 7, 40);
  int goatWins = 0, left = 0;
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    const soak::GameResult r = session.play(seed);
    ASSERT_EQ(r.failure, "");
    EXPECT_GT(r.frames, 0u);
    goatWins += r.outcome == soak::Outcome::GoatsWon;
    left += r.outcome == soak::Outcome::Left;
  }
  EXPECT_GT(goatWins, 0);
  EXPECT_GT(left, 0);
}

}  // namespace
}  // namespace tg
