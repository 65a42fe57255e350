// The search and the players on small positions whose best move is known.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/Match.h"
#include "engine/Players.h"
#include "engine/Search.h"

namespace tg::engine {
namespace {

// A position drawn in five rows, top row first: '.' empty, 'G' a goat, '2'..'9' a stack, 'T' a
// tiger, 'X' a trapped tiger.
Position draw(const std::array<const char*, 5>& rows, Side toMove, int goatsLeft = -1) {
  Position p;
  int goats = 0;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      const char ch = rows[static_cast<size_t>(r)][2 * c];  // a space between points
      const int at = r * 5 + c;
      const int n = ch == 'G' ? 1 : (ch >= '2' && ch <= '9') ? ch - '0' : 0;
      if (n > 0) {
        p.goats[static_cast<size_t>(at)] = static_cast<uint8_t>(n);
        p.goatMask |= bit(at);
        goats += n;
      }
      if (ch == 'T' || ch == 'X') {
        if (ch == 'X') p.trapped = static_cast<uint8_t>(p.trapped | (1u << p.tigers));
        p.tigerAt[p.tigers++] = static_cast<int8_t>(at);
        p.tigerMask |= bit(at);
      }
    }
  p.goatsLeft = static_cast<uint8_t>(goatsLeft < 0 ? goats : goatsLeft);
  p.toMove = toMove;
  return p;
}

TEST(Search, TakesTheGoatThatWinsTheGame) {
  // Two tigers need fewer than 7 goats: of the two tigers' moves only the capture wins at once.
  const Position p =
      draw({"T G . . .", ". . . . .", "G G . . G", "G . . . G", "G . . . T"}, Side::Tigers);
  Search search;
  const Move m = search.run(p, {.depth = 4, .nodes = 200'000});
  EXPECT_EQ(m, (Move{0, 2, 1, 0}));
  EXPECT_GE(search.score(), kWinFloor);
}

TEST(Search, FindsTheGoatMoveThatTrapsTheLastTiger) {
  // The tiger in the corner has one empty point left in its room, and could jump into it now.
  const Position p =
      draw({"T G G . .", "G G . . .", "G . . G .", "6 . . . .", ". . . . ."}, Side::Goats);
  Search search;
  search.run(p, {.depth = 3, .nodes = 100'000});
  Position after = p;
  play(after, search.best());
  EXPECT_EQ(after.result, kGoatsWin) << int(search.best().from) << "->" << int(search.best().to);
  EXPECT_GE(search.score(), kWinFloor);
}

TEST(Search, ProvesAForcedTrapOfALoneTigerThreeGoatMovesAhead) {
  // From a game of careful goats: whatever the tiger does, the goats trap it with their third
  // move. A full-width search with exact ends proves it at 7 plies; at 4 it cannot see it.
  const Position p =
      draw({". . . . .", ". . . 2 .", "G G G G G", ". 2 G 2 .", "G T . . ."}, Side::Goats);
  Search deep, shallow;
  deep.run(p, {.depth = 7, .nodes = 5'000'000});
  EXPECT_EQ(deep.score(), kWin - 5);  // the trap on the fifth ply from here
  shallow.run(p, {.depth = 4, .nodes = 5'000'000});
  EXPECT_LT(shallow.score(), kWinFloor);
  // Played out against every tiger reply, the goats' moves of the proof keep the win.
  Position after = p;
  play(after, deep.best());
  Move replies[kMaxMoves];
  const int n = legalMoves(after, replies);
  ASSERT_GT(n, 0);
  for (int i = 0; i < n; ++i) {
    Position line = after;
    play(line, replies[i]);
    Search again;
    again.run(line, {.depth = 5, .nodes = 5'000'000});
    EXPECT_GE(again.score(), kWinFloor) << "after the tiger's reply " << i;
  }
}

// Middle games of 1 to 5 tigers, careful goats against the game's tigers, goats to move.
std::vector<Position> middleGames() {
  std::vector<Position> out;
  for (int tigers = 1; tigers <= 5; ++tigers)
    for (int game = 0; game < 6; ++game) {
      auto goats = makeCarefulGoats(static_cast<uint32_t>(game + 1));
      auto cats = makeTigers(TigerLevel::Classic, static_cast<uint32_t>(tigers));
      Position p = opening(tigers);
      for (int i = 0; i < 4 * game + 2 && !p.over(); ++i)
        play(p, (p.toMove == Side::Goats ? *goats : *cats).choose(p, {}));
      Move moves[kMaxMoves];
      if (!p.over() && p.toMove == Side::Goats && legalMoves(p, moves) > 1) out.push_back(p);
    }
  return out;
}

TEST(Search, SlicedSearchesFinishWithALegalMoveAndRepeatExactly) {
  for (const Position& p : middleGames()) {
    Move legal[kMaxMoves];
    const int n = legalMoves(p, legal);
    for (int slice : {2000, 20000}) {
      Search first, second;
      for (Search* s : {&first, &second}) {
        s->begin(p, {.depth = 5, .nodes = 1'000'000});
        while (!s->work(slice)) {
        }
      }
      EXPECT_NE(std::find(legal, legal + n, first.best()), legal + n) << slice;
      EXPECT_TRUE(first.depth() == 5 || first.score() >= kWinFloor || first.score() <= -kWinFloor)
          << first.depth() << " " << first.score();
      EXPECT_EQ(first.best(), second.best());
      EXPECT_EQ(first.score(), second.score());
    }
  }
}

TEST(Search, ANodeLimitEndsTheSearchWithTheLastFinishedDepth) {
  const Position p = middleGames().back();
  Search search;
  search.begin(p, {.depth = 30, .nodes = 20'000});
  EXPECT_TRUE(search.work(1'000'000));
  EXPECT_GE(search.depth(), 1);
  EXPECT_LT(search.depth(), 30);
  EXPECT_LE(search.nodes(), 20'000 + 100);  // a few leaves past the limit at most
}

TEST(Players, EveryLevelAndGoatPlayerFinishesGamesWithLegalMoves) {
  // Legal moves are checked by the model itself: play() of a move not in the list would corrupt
  // the counts, which the record would show as a wrong number of goats.
  for (TigerLevel level : kTigerLevels)
    for (int tigers : {1, 3, 5}) {
      auto goats = makeCarefulGoats(7);
      auto cats = makeTigers(level, 9);
      const GameRecord r = playGame(tigers, *goats, *cats, 60);
      EXPECT_GE(r.goatsTaken, 0) << levelName(level);
      EXPECT_LE(r.goatsTaken, 4 * (3 + tigers)) << levelName(level);
      EXPECT_GT(r.plies, 0) << levelName(level);
    }
}

TEST(Players, LevelNamesReadBackInAnyCase) {
  for (TigerLevel level : kTigerLevels) {
    TigerLevel read = TigerLevel::Classic;
    std::string upper = levelName(level);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(levelFromName(upper, read));
    EXPECT_EQ(read, level);
  }
  TigerLevel unchanged = TigerLevel::Strong;
  EXPECT_FALSE(levelFromName("Grandmaster", unchanged));
  EXPECT_EQ(unchanged, TigerLevel::Strong);
}

}  // namespace
}  // namespace tg::engine
