// The turn-level model's costs: a move played on a copy, the moves of each side, the game's own
// tiger choice, and a whole game of random goats against those tigers.
#include <benchmark/benchmark.h>

#include "engine/ClassicTigers.h"
#include "engine/Rules.h"

namespace {

using namespace tg::engine;

// A middle game with 3 tigers, reached by a fixed line of moves.
Position middleGame() {
  Position p = opening(3);
  tg::Random random(7);
  for (int i = 0; i < 6 && !p.over(); ++i) {
    Move moves[kMaxMoves];
    const int n = goatMoves(p, moves);
    play(p, moves[(i * 5) % n]);
    play(p, classicTigerMove(p, random));
  }
  return p;
}

void BM_PlayAMoveOnACopy(benchmark::State& state) {
  const Position p = middleGame();
  Move moves[kMaxMoves];
  const int n = goatMoves(p, moves);
  int i = 0;
  for (auto _ : state) {
    Position copy = p;
    play(copy, moves[i]);
    benchmark::DoNotOptimize(copy);
    i = i + 1 == n ? 0 : i + 1;
  }
}
BENCHMARK(BM_PlayAMoveOnACopy);

void BM_GoatMoves(benchmark::State& state) {
  const Position p = middleGame();
  Move moves[kMaxMoves];
  for (auto _ : state) benchmark::DoNotOptimize(goatMoves(p, moves));
}
BENCHMARK(BM_GoatMoves);

void BM_ClassicTigerMove(benchmark::State& state) {
  Position p = middleGame();
  Move moves[kMaxMoves];
  play(p, moves[goatMoves(p, moves) - 1]);
  tg::Random random(3);
  for (auto _ : state) benchmark::DoNotOptimize(classicTigerMove(p, random));
}
BENCHMARK(BM_ClassicTigerMove);

// Whole games, random goats against the game's tigers, 3 tigers, at most 300 goat moves.
void BM_WholeGameRandomGoats(benchmark::State& state) {
  tg::Random random(11), goats(12);
  Move moves[kMaxMoves];
  for (auto _ : state) {
    Position p = opening(3);
    while (!p.over() && p.goatMoves < 300) {
      const int n = legalMoves(p, moves);
      if (p.toMove == Side::Tigers)
        play(p, classicTigerMove(p, random));
      else
        play(p, n > 0 ? moves[goats.range(n)] : Move{});
    }
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_WholeGameRandomGoats);

}  // namespace
