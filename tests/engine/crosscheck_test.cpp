// The turn-level model against the game itself: seeded games played both ways, the game through
// taps on its headless platform, the model with the game's own tiger choice and the same random
// numbers, compared position by position after every goat move and the tigers' reply.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <sstream>

#include "ai/BoardPosition.h"
#include "engine/ClassicTigers.h"
#include "engine/Rules.h"
#include "tests/rules/GameFixture.h"

namespace tg {
namespace {

using engine::Move;
using engine::Position;
using engine::Side;

std::string describe(const Position& p) {
  std::ostringstream out;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      const int at = r * 5 + c;
      const int tiger = p.tigerOn(at);
      if (tiger >= 0)
        out << (p.isTrapped(tiger) ? 'X' : 'T') << tiger;
      else if (p.goats[static_cast<size_t>(at)] > 0)
        out << 'G' << int(p.goats[static_cast<size_t>(at)]);
      else
        out << "..";
      out << ' ';
    }
    out << '\n';
  }
  out << (p.toMove == Side::Goats ? "goats" : "tigers") << " to move, " << int(p.goatsLeft)
      << " goats left, " << p.goatMoves << " goat moves, result " << int(p.result);
  return out.str();
}

class CrossCheck : public rules::GameTest, public ::testing::WithParamInterface<int> {
 public:
  Position scene() { return boardPosition(board()); }

  // Frames until the goats may move again or the game is over; false when that never came.
  bool untilGoatsMove() {
    for (int i = 0; i < framesIn(60); ++i) {
      frame();
      if (GetConnectedCells::GameOver) {
        frames(framesIn(2.5));  // the last end-of-move checks
        return true;
      }
      if (TransitionsOnGrids::TurnFor == "Goat" && GetConnectedCells::Playable &&
          !moves().SelectedOne && board().GoatsCanMove())
        return true;
    }
    return false;
  }
  void frame() { world.frame(dt); }

  // The model's tigers reply, with the passes of a side that cannot move, until the goats can
  // move or the game is over; false when neither side can ever move again.
  static bool reply(Position& p, Random& random, int& passesSeen) {
    for (int passes = 0; !p.over(); passesSeen += passes > 0 ? 1 : 0) {
      if (p.toMove == Side::Tigers) {
        const Move m = engine::classicTigerMove(p, random);
        passes = m.pass() ? passes + 1 : 0;
        engine::play(p, m);
      } else if (engine::goatsCanMove(p)) {
        return true;
      } else {
        ++passes;
        engine::play(p, Move{});
      }
      if (passes >= 2) return false;
    }
    return true;
  }

  // Goats that mostly trap a tiger when they can and leave no goat to be taken, so that games run
  // long, tigers get trapped and freed, and the goats win some.
  static Move chooseGoatMove(const Position& p, std::mt19937& pick) {
    Move all[engine::kMaxMoves];
    const int n = engine::goatMoves(p, all);
    std::vector<Move> safe, trapping;
    for (int i = 0; i < n; ++i) {
      Position after = p;
      engine::play(after, all[i]);
      Move replies[engine::kMaxMoves];
      const int r = engine::tigerMoves(after, replies);
      bool exposed = false;
      for (int j = 0; j < r; ++j) exposed = exposed || replies[j].capture();
      if (exposed) continue;
      safe.push_back(all[i]);
      if (std::popcount(after.trapped) > std::popcount(p.trapped)) trapping.push_back(all[i]);
    }
    const unsigned roll = pick() % 8;
    if (!trapping.empty() && roll < 6) return trapping[pick() % trapping.size()];
    if (!safe.empty() && roll < 7) return safe[pick() % safe.size()];
    return all[pick() % static_cast<unsigned>(n)];
  }

  struct Seen {
    int games = 0, goatWins = 0, tigerWins = 0, traps = 0, releases = 0, passes = 0, stuck = 0;
  };

  // One seeded game both ways; false at the first difference.
  bool playBothWays(int tigers, uint32_t seed, Seen& seen) {
    startGame(tigers);
    world.random().seed(seed);
    Random random(seed);
    std::mt19937 pick(seed * 7919u + 17u);
    Position model = engine::opening(tigers);
    ++seen.games;
    for (int turn = 0; turn < 150; ++turn) {
      const Position now = scene();
      EXPECT_EQ(describe(model), describe(now))
          << tigers << " tigers, seed " << seed << ", goat move " << turn;
      if (model != now) return false;
      if (model.over()) {
        seen.goatWins += (model.result & engine::kGoatsWin) ? 1 : 0;
        seen.tigerWins += (model.result & engine::kTigersWin) ? 1 : 0;
        return true;
      }
      const Move m = chooseGoatMove(model, pick);
      const uint8_t trappedBefore = model.trapped;
      engine::play(model, m);
      if (!reply(model, random, seen.passes)) {
        ++seen.stuck;
        return true;  // neither side can ever move again: the game stops here
      }
      seen.traps += (model.trapped & ~trappedBefore) ? 1 : 0;
      seen.releases += (trappedBefore & ~model.trapped) ? 1 : 0;
      tap(m.from / 5, m.from % 5);
      tap(m.to / 5, m.to % 5);
      EXPECT_TRUE(untilGoatsMove()) << tigers << " tigers, seed " << seed << ": the game stalled";
    }
    return true;
  }
};

TEST_P(CrossCheck, TheModelPlaysEveryPositionAsTheGameDoes) {
  const int tigers = GetParam();
  Seen seen;
  for (uint32_t seed = 1; seed <= 400; ++seed)
    if (!playBothWays(tigers, seed, seen)) break;
  std::printf(
      "%d tigers: %d games, %d goat wins, %d tiger wins, %d traps, %d releases, %d passes, "
      "%d stuck\n",
      tigers, seen.games, seen.goatWins, seen.tigerWins, seen.traps, seen.releases, seen.passes,
      seen.stuck);
  // The games reached what the model must get right beyond plain moves.
  EXPECT_GT(seen.tigerWins, 0);
  if (tigers >= 3) {
    EXPECT_GT(seen.traps, 0);
    EXPECT_GT(seen.releases, 0);
    EXPECT_GT(seen.goatWins, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Tigers, CrossCheck, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
}  // namespace tg
