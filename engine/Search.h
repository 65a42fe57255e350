#pragma once

// A search for the best move of the side to move: alpha-beta over the turn-level model with
// iterative deepening, a transposition table, captures first, and a look at the tigers' captures
// past the last ply. It works in slices of a number of nodes, so that a game can spread it over
// frames; a slice may stop in the middle of a depth, and the next one takes it up again through
// the table. Node counts, not clocks, bound it: the same position and limits give the same move.

#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/Random.h"

#include "engine/Evaluation.h"
#include "engine/Rules.h"

namespace tg::engine {

struct SearchLimits {
  int depth = 6;              // plies of the deepest iteration
  int64_t nodes = 2'000'000;  // nodes of the whole search
};

class Search {
 public:
  // A table of 2^tableBits entries, made when the first search begins: a player that never
  // searches (the Classic tigers, a hint never asked for) holds none.
  explicit Search(int tableBits = 16);

  // Starts a search of `root`. `history` holds the keys of the game's earlier positions since its
  // last capture (no earlier one can come again): a move back into one of them counts as a draw.
  void begin(const Position& root, const SearchLimits& limits,
             const std::vector<uint64_t>& history = {});
  // Moves of equal score are chosen between by the order of the root's moves: a seed other than
  // 0 shuffles that order, so that players of equal strength vary their games.
  void shuffleRootMoves(uint32_t seed) { shuffle_ = seed; }
  // How the searches that follow weigh the positions at the end of their lines.
  void setWeights(const Weights& w) { weights_ = w; }
  // Searches at most `nodes` more nodes; true once the search is done.
  bool work(int64_t nodes);
  // The whole search in one go.
  Move run(const Position& root, const SearchLimits& limits,
           const std::vector<uint64_t>& history = {});

  bool done() const { return done_; }
  // The best move of the deepest finished iteration (before the first, the first legal move; a
  // pass when there is none).
  Move best() const { return best_; }
  // Its score for the side to move, and the depth it was found at.
  int score() const { return score_; }
  int depth() const { return depth_; }
  int64_t nodes() const { return nodes_; }

 private:
  struct Entry {
    uint64_t key = 0;
    int32_t score = 0;
    int8_t depth = -1;
    uint8_t bound = 0;
    uint16_t search = 0;  // the search that wrote it: older entries count as empty
    Move move;
  };
  int negamax(const Position& p, int depth, int alpha, int beta, int ply, bool passed);
  int quiesce(const Position& p, int alpha, int beta, int ply);
  int staticScore(const Position& p) const;
  int order(const Position& p, Move* moves, int n, const Move& first) const;
  bool repeated(uint64_t key, int ply) const;
  bool stop();

  std::vector<Entry> table_;
  int tableBits_ = 0;
  uint64_t mask_ = 0;
  uint16_t search_ = 0;  // the number of this search, so that a new one need not clear the table
  std::vector<uint64_t> history_;  // the game's positions, then the search's path
  int historyBase_ = 0;
  // What the search notes beside the table, made with it at the first search (a player that
  // never searches stays small): the game's positions by the low bits of their keys, and for each
  // side the moves that cut a search off, weighed by its depth.
  struct Notes {
    std::bitset<1 << 14> inHistory;
    std::array<std::array<int32_t, kPoints * kPoints>, 2> moveHistory{};
  };
  std::vector<Notes> notes_;  // none until the first search, then one
  Position root_;
  SearchLimits limits_;
  Move best_, iterationBest_;
  int score_ = 0, depth_ = 0;
  int64_t nodes_ = 0, sliceEnd_ = 0;
  bool done_ = true, aborted_ = false;
  uint32_t shuffle_ = 0;
  Weights weights_;
  std::vector<Move> rootMoves_;
};

}  // namespace tg::engine
