/*
 * Chooses a move by deepening a negamax search one ply at a time, each score being from the view
 * of the side to move and negated on the way up. begin must come first; work then runs iterations
 * until the search is done or its slice is spent, and run does both. negamax hands its leaves to
 * quiesce, and both count nodes and ask stop whether to give up. Once aborted_ is set, returned
 * scores mean nothing, so callers test it before using one. The table, the cutoff counts and the
 * path of keys in history_ are shared by the whole tree.
 */
#include "engine/Search.h"

#include <algorithm>

namespace tg::engine {

namespace {

constexpr uint8_t kExact = 0, kLower = 1, kUpper = 2;
// One above the largest win, so that any real score replaces the starting bestScore.
constexpr int kInfinity = kWin + 1;

// The score of a finished game for the side to move, nearer wins scoring higher.
int finalScore(const Position& p, int ply) {
  // play has already passed the turn when a game ends, so a capture that wins for the tigers is
  // scored with the goats to move, as a loss, and the parent's negation makes it a win. Both
  // results together make a draw.
  const bool tigers = p.result & kTigersWin, goats = p.result & kGoatsWin;
  if (tigers == goats) return 0;
  const int forTigers = tigers ? kWin - ply : -(kWin - ply);
  return p.toMove == Side::Tigers ? forTigers : -forTigers;
}

// Win scores are kept in the table as distances from the position, not from the root.
int toTable(int score, int ply) {
  // A win at ply 7 scores kWin - 7. Stored from a node at ply 3 it becomes kWin - 4, four plies
  // away; read back at ply 5 it gives kWin - 9.
  return score >= kWinFloor ? score + ply : score <= -kWinFloor ? score - ply : score;
}
int fromTable(int score, int ply) {
  return score >= kWinFloor ? score - ply : score <= -kWinFloor ? score + ply : score;
}

}  // namespace

Search::Search(int tableBits) : tableBits_(tableBits), mask_((uint64_t{1} << tableBits) - 1) {}

void Search::begin(const Position& root, const SearchLimits& limits,
                   const std::vector<uint64_t>& history) {
  root_ = root;
  limits_ = limits;
  history_ = history;
  historyBase_ = static_cast<int>(history_.size());
  if (table_.empty()) {
    table_.assign(size_t{1} << tableBits_, Entry{});
    notes_.resize(1);
  }
  Notes& notes = notes_.front();
  notes.inHistory.reset();
  // A clear bit proves a key is not in the game's history; a set bit may be another key with the
  // same low bits, so repeated still compares in full.
  for (uint64_t k : history) notes.inHistory.set(k & (notes.inHistory.size() - 1));
  // Number 0 is kept for entries never written, which is why the count restarts at 1.
  if (++search_ == 0) {  // the numbers came round: the table is cleared once in 65,535 searches
    std::fill(table_.begin(), table_.end(), Entry{});
    search_ = 1;
  }
  for (auto& side : notes.moveHistory) side.fill(0);
  nodes_ = 0;
  depth_ = 0;
  score_ = 0;
  Move moves[kMaxMoves];
  const int n = legalMoves(root, moves);
  rootMoves_.assign(moves, moves + n);
  if (shuffle_ != 0) {
    Random random(shuffle_);
    for (int i = n - 1; i > 0; --i)
      std::swap(rootMoves_[static_cast<size_t>(i)],
                rootMoves_[static_cast<size_t>(random.range(i + 1))]);
  }
  best_ = n > 0 ? rootMoves_[0] : Move{};
  done_ = n <= 1 || root.over();  // nothing to choose
}

bool Search::stop() {
  // The flag stays set until work starts another iteration, so every level of the recursion
  // unwinds.
  if (nodes_ >= sliceEnd_) aborted_ = true;
  return aborted_;
}

bool Search::work(int64_t nodes) {
  if (done_) return true;
  const int64_t callEnd = nodes_ + nodes;
  while (!done_) {
    // The first depth always finishes, so that every slice after it has a move to fall back on
    // and a table that carries its work on.
    sliceEnd_ = std::min(depth_ == 0 ? limits_.nodes : callEnd, limits_.nodes);
    aborted_ = false;
    const int depth = depth_ + 1;
    const int score = negamax(root_, depth, -kInfinity, kInfinity, 0, false);
    // The unfinished iteration is dropped and best_ keeps the last full depth's move. The next
    // call starts this depth again from the root, helped by the entries already stored under the
    // same search number.
    if (aborted_) {
      if (nodes_ >= limits_.nodes) done_ = true;
      return done_;
    }
    depth_ = depth;
    score_ = score;
    best_ = iterationBest_;
    if (depth >= limits_.depth || score >= kWinFloor || score <= -kWinFloor) done_ = true;
  }
  return true;
}

Move Search::run(const Position& root, const SearchLimits& limits,
                 const std::vector<uint64_t>& history) {
  begin(root, limits, history);
  work(limits.nodes);
  return best_;
}

bool Search::repeated(uint64_t key, int ply) const {
  // Only the first ply keys after the base are the current path; later ones may remain from other
  // branches.
  for (int i = historyBase_; i < historyBase_ + ply; ++i)
    if (history_[static_cast<size_t>(i)] == key) return true;
  const auto& inHistory = notes_.front().inHistory;
  if (!inHistory.test(key & (inHistory.size() - 1))) return false;
  for (int i = 0; i < historyBase_; ++i)
    if (history_[static_cast<size_t>(i)] == key) return true;
  return false;
}

int Search::order(const Position& p, Move* moves, int n, const Move& first) const {
  const auto& scores = notes_.front().moveHistory[p.toMove == Side::Tigers ? 1 : 0];
  int32_t rank[kMaxMoves];  // set for each move before it is read
  for (int i = 0; i < n; ++i) {
    const Move& m = moves[i];
    rank[static_cast<size_t>(i)] = m == first ? INT32_MAX
                                   : m.capture()
                                       ? INT32_MAX / 2
                                       : scores[static_cast<size_t>(m.from * kPoints + m.to)];
  }
  // Insertion sort: the lists are short.
  for (int i = 1; i < n; ++i) {
    const Move m = moves[i];
    const int32_t r = rank[static_cast<size_t>(i)];
    int j = i - 1;
    // The strict comparison leaves moves of equal rank in the order they were generated, which
    // keeps the search repeatable.
    for (; j >= 0 && rank[static_cast<size_t>(j)] < r; --j) {
      moves[j + 1] = moves[j];
      rank[static_cast<size_t>(j + 1)] = rank[static_cast<size_t>(j)];
    }
    moves[j + 1] = m;
    rank[static_cast<size_t>(j + 1)] = r;
  }
  return n;
}

int Search::staticScore(const Position& p) const {
  const int forTigers = evaluateForTigers(p, weights_);
  return p.toMove == Side::Tigers ? forTigers : -forTigers;
}

int Search::quiesce(const Position& p, int alpha, int beta, int ply) {
  ++nodes_;
  if (p.over()) return finalScore(p, ply);
  const int standPat = staticScore(p);
  // Captures are optional, so the static score is a floor for the tigers. After one capture the
  // goats are to move and the child returns here, so the look ahead is a single capture deep.
  if (p.toMove != Side::Tigers || standPat >= beta || stop()) return standPat;
  alpha = std::max(alpha, standPat);
  MoveRoom moves;
  const int n = tigerMoves(p, moves.moves());
  for (int i = 0; i < n; ++i) {
    if (!moves[i].capture()) continue;
    Position child = p;
    play(child, moves[i]);
    const int score = -quiesce(child, -beta, -alpha, ply + 1);
    if (aborted_) return 0;
    if (score >= beta) return score;
    alpha = std::max(alpha, score);
  }
  return alpha;
}

int Search::negamax(const Position& p, int depth, int alpha, int beta, int ply, bool passed) {
  if (p.over()) {
    ++nodes_;
    return finalScore(p, ply);
  }
  const uint64_t key = p.key();
  // Tested before the table, because a repetition depends on the path and the entry knows only the
  // position. The root is exempt, as it must produce a move.
  if (ply > 0 && repeated(key, ply)) {
    ++nodes_;
    return 0;
  }
  if (depth <= 0) return quiesce(p, alpha, beta, ply);
  ++nodes_;
  if (stop()) return 0;

  // The reference holds through the recursion since only begin sizes the table, but a child may
  // overwrite the slot, so its move is copied now.
  Entry& slot = table_[key & mask_];
  Move first;
  if (slot.key == key && slot.search == search_) {
    first = slot.move;
    if (ply > 0 && slot.depth >= depth) {
      const int s = fromTable(slot.score, ply);
      if (slot.bound == kExact || (slot.bound == kLower && s >= beta) ||
          (slot.bound == kUpper && s <= alpha))
        return s;
    }
  }

  MoveRoom moves;
  int n = 0;
  if (ply == 0) {
    // The root keeps its own order, the best of the last depth first.
    for (const Move& m : rootMoves_)
      if (!(m == first)) moves[n++] = m;
    // A shorter list means the table's move was found among the root moves and left out; it goes
    // in front.
    if (n < static_cast<int>(rootMoves_.size())) {
      for (int i = n; i > 0; --i) moves[i] = moves[i - 1];
      moves[0] = first;
      ++n;
    }
  } else {
    n = legalMoves(p, moves.moves());
    if (n > 0) order(p, moves.moves(), n, first);
  }
  if (n == 0) {
    if (passed) return 0;  // neither side can move: the game goes nowhere
    moves[0] = Move{};
    n = 1;
  }

  // Written before the children are searched, since repeated reads it for them.
  if (historyBase_ + ply >= static_cast<int>(history_.size()))
    history_.resize(static_cast<size_t>(historyBase_ + ply + 1));
  history_[static_cast<size_t>(historyBase_ + ply)] = key;

  const int alphaIn = alpha;
  int bestScore = -kInfinity;
  Move bestMove = moves[0];
  for (int i = 0; i < n; ++i) {
    Position child = p;
    play(child, moves[i]);
    int score;
    if (i == 0) {
      score = -negamax(child, depth - 1, -beta, -alpha, ply + 1, moves[i].pass());
    } else {
      // Later moves only have to be shown no better than alpha. With alpha 10 and beta 50 the
      // window is 10 to 11; a score of 25 falls inside the real window, so the move is searched
      // again for its true value.
      score = -negamax(child, depth - 1, -alpha - 1, -alpha, ply + 1, moves[i].pass());
      if (!aborted_ && score > alpha && score < beta)
        score = -negamax(child, depth - 1, -beta, -alpha, ply + 1, moves[i].pass());
    }
    // Leaving here keeps half-searched scores out of the table and out of iterationBest_.
    if (aborted_) return 0;
    if (score > bestScore) {
      bestScore = score;
      bestMove = moves[i];
      if (ply == 0) iterationBest_ = bestMove;
    }
    if (score > alpha) alpha = score;
    if (alpha >= beta) {
      // Captures already rank high in order, so only quiet moves earn credit: a cutoff at depth 4
      // adds 16, one at depth 1 adds 1.
      if (!bestMove.pass() && !bestMove.capture())
        notes_.front().moveHistory[p.toMove == Side::Tigers ? 1 : 0]
                                  [static_cast<size_t>(bestMove.from * kPoints + bestMove.to)] +=
            depth * depth;
      break;
    }
  }
  slot.key = key;
  slot.search = search_;
  slot.depth = static_cast<int8_t>(depth);
  slot.score = toTable(bestScore, ply);
  // Compared with the alpha received, as alpha itself may have risen in the loop. At or below it
  // the score is only a ceiling; at beta or more the remaining moves were skipped, so it is only a
  // floor.
  slot.bound = bestScore <= alphaIn ? kUpper : bestScore >= beta ? kLower : kExact;
  slot.move = bestMove;
  return bestScore;
}

}  // namespace tg::engine
