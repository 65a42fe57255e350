/*
 * Plays one game on a single Position, asking the side to move for a move, playing it and
 * recording as it goes. Two stores of keys run side by side: seen counts positions over the whole
 * game, while history, which the players get, keeps only those that could still come again.
 */
#include "engine/Match.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>

namespace tg::engine {

const char* outcomeName(Outcome o) {
  switch (o) {
    case Outcome::GoatsWin:
      return "goats";
    case Outcome::TigersWin:
      return "tigers";
    case Outcome::Capped:
      return "capped";
    case Outcome::Stuck:
      return "stuck";
  }
  return "capped";
}

GameRecord playGame(int tigers, Player& goats, Player& tigerPlayer, int goatMoveCap) {
  using Clock = std::chrono::steady_clock;
  GameRecord record;
  Position p = opening(tigers);
  const int start = p.goatsLeft;
  std::vector<uint64_t> history;
  std::unordered_map<uint64_t, int> seen;
  int passes = 0;
  while (!p.over() && p.goatMoves < goatMoveCap) {
    const uint64_t key = p.key();
    record.mostRepeats = std::max(record.mostRepeats, ++seen[key]);
    Move m;
    if (p.toMove == Side::Tigers) {
      const auto t0 = Clock::now();
      // The position being decided is not in history yet; its key goes in after the choice.
      m = tigerPlayer.choose(p, history);
      const int64_t took =
          std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count();
      record.tigerNanos += took;
      record.slowestTigerNanos = std::max(record.slowestTigerNanos, took);
      ++record.tigerMoves;
    } else {
      m = goats.choose(p, history);
    }
    Move legal[kMaxMoves];
    if (legalMoves(p, legal) == 0) m = Move{};
    passes = m.pass() ? passes + 1 : 0;
    // The second pass in a row ends the game unplayed, so plies does not count it.
    if (passes >= 2) {
      record.outcome = Outcome::Stuck;
      break;
    }
    const int before = p.goatsLeft;
    history.push_back(key);
    play(p, m);
    if (p.goatsLeft != before) history.clear();  // no earlier position can come again
    ++record.plies;
  }
  record.mostRepeats = std::max(record.mostRepeats, ++seen[p.key()]);  // the last position too
  record.goatMoves = p.goatMoves;
  record.goatsTaken = start - p.goatsLeft;
  // With neither bit set, the outcome stays Stuck from the break above, or else the default
  // Capped.
  if (p.result & kGoatsWin)
    record.outcome = Outcome::GoatsWin;
  else if (p.result & kTigersWin)
    record.outcome = Outcome::TigersWin;
  return record;
}

}  // namespace tg::engine
