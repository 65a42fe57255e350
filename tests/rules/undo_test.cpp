// Taking a move back also takes it out of what the game remembers of its positions: the
// searching tigers' list of positions since the last capture, and the draw offer's count of
// each. After an undo both are as they were when the goats last stood in that position.
#include <string>
#include <utility>
#include <vector>

#include "ai/BoardPosition.h"
#include "ai/LevelTigers.h"
#include "ai/TigerLevels.h"
#include "board/BoardRecord.h"
#include "engine/Players.h"
#include "engine/Rules.h"
#include "scenes/Scenes.h"
#include "shell/DrawOffer.h"
#include "shell/UndoMoves.h"
#include "tests/rules/GameFixture.h"

namespace tg::rules {
namespace {

class UndoTest : public GameTest {
 protected:
  void startAt(engine::TigerLevel level, int tigers) {
    resetGameStatics();
    bootGame(world);
    TigerLevels::Chosen = level;
    ScreenFlowHandler::TigersAmount = tigers;
    world.loadSceneNow("GamePlayMain");
    untilGoatsMove();
  }
  void untilGoatsMove() {
    for (int i = 0; i < framesIn(20); ++i) {
      world.frame(dt);
      if (GetConnectedCells::Playable && TransitionsOnGrids::TurnFor == "Goat") break;
    }
    frames(8);  // every component has seen the goats' turn begin
  }
  // The first goat move after which no goat can be taken at once (else the first goat move).
  void safeGoatMove() {
    const engine::Position now = boardPosition(board());
    engine::Move moves[engine::kMaxMoves];
    int n = engine::safeGoatMoves(now, moves);
    if (n == 0) n = engine::goatMoves(now, moves);
    ASSERT_GT(n, 0) << "no goat can move";
    tap(moves[0].from / 5, moves[0].from % 5);
    tap(moves[0].to / 5, moves[0].to % 5);
    ASSERT_FALSE(GetConnectedCells::Playable) << "the move is accepted";
    untilGoatsMove();
  }
  bool undo() {
    const bool done = world.findByName("Undo")->get<UndoMoves>()->Undo();
    frames(8);
    return done;
  }
  using Memories = std::pair<LevelTigers::Memory, DrawOffer::Memory>;
  Memories memories() {
    return {LevelTigers::levelTigers->memory(), DrawOffer::drawOffer->memory()};
  }
};

TEST_F(UndoTest, TheSearchAndTheDrawRememberTheGameAsItWasAtEachMoveTakenBack) {
  startAt(engine::TigerLevel::Strong, 3);
  std::vector<Memories> seen{memories()};
  for (int n = 0; n < 8; ++n) {
    safeGoatMove();
    seen.push_back(memories());
  }
  for (size_t i = 1; i < seen.size(); ++i)
    ASSERT_NE(seen[i].first, seen[i - 1].first) << "every move leaves its mark on the search";
  for (size_t back = seen.size() - 1; back > 0; --back) {
    ASSERT_TRUE(undo());
    EXPECT_EQ(memories(), seen[back - 1]) << "back to move " << back - 1;
  }
  EXPECT_FALSE(undo());
}

TEST_F(UndoTest, AMovePlayedAndTakenBackAgainAndAgainIsNoRepetition) {
  startAt(engine::TigerLevel::Classic, 1);
  const Memories opening = memories();
  for (int i = 0; i < 4; ++i) {
    safeGoatMove();
    ASSERT_TRUE(undo());
    EXPECT_FALSE(DrawOffer::drawOffer->offered()) << "round " << i;
  }
  EXPECT_EQ(memories(), opening);
}

TEST_F(UndoTest, APointIsFoundWhereItStandsWhateverItsNameSays) {
  startAt(engine::TigerLevel::Classic, 1);
  const Grid& grid = board().GridMatrix;
  for (int at = 0; at < 25; ++at) ASSERT_EQ(gridIndex(grid, point(at / 5, at % 5)), at);
  // Names that are no label, or another point's, or out of the board's range.
  const std::pair<int, const char*> renamed[] = {{0, "7"}, {6, "x"}, {12, "26"}, {24, ""}};
  for (const auto& [at, name] : renamed) {
    point(at / 5, at % 5)->name = name;
    EXPECT_EQ(gridIndex(grid, point(at / 5, at % 5)), at) << "named \"" << name << '"';
  }
  GameObject& stray = world.create("13");
  EXPECT_EQ(gridIndex(grid, stray.ref()), -1) << "not a point of the board";
  EXPECT_EQ(gridIndex(grid, ObjectRef{}), -1);
}

TEST_F(UndoTest, ADrawMemoryOutOfOrderIsKeptInKeyOrderWithItsLastCountOfAKey) {
  startAt(engine::TigerLevel::Classic, 1);
  DrawOffer& draw = *DrawOffer::drawOffer;
  draw.recall({{{9, 1}, {3, 2}, {9, 2}, {5, 1}}, 20, true});
  const DrawOffer::Memory kept{{{3, 2}, {5, 1}, {9, 2}}, 20, true};
  EXPECT_EQ(draw.memory(), kept);
  draw.recall(kept);
  EXPECT_EQ(draw.memory(), kept);
}

}  // namespace
}  // namespace tg::rules
