/*
 * Builds the players of both sides behind the Player interface. The simpler ones follow a rule or
 * plain chance, while SearchPlayer hands the position to a Search with its own limits and weights.
 * The functions at the end pick the class, the weights and the name. Each player owns a generator
 * that is seeded once and runs on from move to move, so a choice depends on the seed and on the
 * choices made before it.
 */
#include "engine/Players.h"

#include <cctype>

#include "engine/ClassicTigers.h"

namespace tg::engine {

namespace {

bool canCapture(const Position& p) {
  return countTigerMoves(p).capture;
}

// Tigers that choose by a rule of their own and a random generator: Classic and Beginner.
class RuleTigers : public Player {
 public:
  using Rule = Move (*)(const Position&, Random&);
  RuleTigers(Rule rule, const char* name, uint32_t seed)
      : rule_(rule), name_(name), random_(seed) {}
  Move choose(const Position& p, const std::vector<uint64_t>&) override {
    return rule_(p, random_);
  }
  std::string name() const override { return name_; }

 private:
  Rule rule_;
  // Held as a pointer, not copied, so the text must outlive the player; makeTigers passes
  // literals.
  const char* name_;
  Random random_;
};

class SearchPlayer : public Player {
 public:
  SearchPlayer(SearchLimits limits, const Weights& weights, std::string name, uint32_t seed)
      : random_(seed), limits_(limits), name_(std::move(name)) {
    search_.setWeights(weights);
  }
  Move choose(const Position& p, const std::vector<uint64_t>& history) override {
    // Each choice gets a new order of root moves, from a number between 1 and 2^30, never zero.
    search_.shuffleRootMoves(static_cast<uint32_t>(random_.range(1 << 30)) + 1);
    return search_.run(p, limits_, history);
  }
  std::string name() const override { return name_; }

 private:
  Search search_;
  Random random_;
  SearchLimits limits_;
  std::string name_;
};

class RandomGoats : public Player {
 public:
  explicit RandomGoats(uint32_t seed) : random_(seed) {}
  Move choose(const Position& p, const std::vector<uint64_t>&) override {
    Move moves[kMaxMoves];
    const int n = legalMoves(p, moves);
    return n > 0 ? moves[random_.range(n)] : Move{};
  }
  std::string name() const override { return "random"; }

 private:
  Random random_;
};

class CarefulGoats : public Player {
 public:
  explicit CarefulGoats(uint32_t seed) : random_(seed) {}
  Move choose(const Position& p, const std::vector<uint64_t>&) override {
    // Each move played once: whether it leaves a goat to be taken, traps a tiger, and how many
    // moves it leaves the tigers. The lists hold the moves' places in `all`, and are set only as
    // far as they are filled: a new list of moves costs nothing until it holds some.
    struct Option {
      bool safe, traps;
      uint8_t replies;
    };
    MoveRoom all;
    const int n = goatMoves(p, all.moves());
    if (n == 0) return Move{};
    Option options[kMaxMoves];
    bool anySafe = false;
    const int trappedBefore = bitCount(p.trapped);
    for (int i = 0; i < n; ++i) {
      Position after = p;
      play(after, all[i]);
      const TigerReplies replies = countTigerMoves(after);
      // The totals are compared: going from 1 trapped tiger to 2 counts, staying at 1 does not.
      const bool traps = bitCount(after.trapped) > trappedBefore || (after.result & kGoatsWin);
      // Once the game is over no tiger can take anything, so such a move is safe whatever the
      // replies.
      options[i] = {after.over() || !replies.capture, traps, static_cast<uint8_t>(replies.moves)};
      anySafe = anySafe || options[i].safe;
    }
    // Of the safe moves (of all, when none is), one that traps a tiger, else one of those that
    // leave the tigers the fewest moves.
    uint8_t trapping[kMaxMoves], tightest[kMaxMoves];
    // Starting above kMaxMoves makes the first move looked at begin the list. With replies 9, 7,
    // 7, 8, fewest falls to 7 and tightest ends with the places 1 and 2.
    int t = 0, k = 0, fewest = kMaxMoves + 1;
    for (int i = 0; i < n; ++i) {
      const Option& o = options[i];
      if (anySafe && !o.safe) continue;
      if (o.traps) trapping[t++] = static_cast<uint8_t>(i);
      if (o.replies < fewest) {
        fewest = o.replies;
        k = 0;
      }
      if (o.replies == fewest) tightest[k++] = static_cast<uint8_t>(i);
    }
    // tightest has at least one entry here: n is not 0, and either some move is safe or none was
    // skipped.
    return all[t > 0 ? trapping[random_.range(t)] : tightest[random_.range(k)]];
  }
  std::string name() const override { return "careful"; }

 private:
  Random random_;
};

}  // namespace

const char* levelName(TigerLevel level) {
  switch (level) {
    case TigerLevel::Beginner:
      return "Beginner";
    case TigerLevel::Classic:
      return "Classic";
    case TigerLevel::Strong:
      return "Strong";
    case TigerLevel::Master:
      return "Master";
  }
  return "Classic";
}

std::string lowerCase(std::string text) {
  // tolower is undefined for most negative values, which a plain char may hold, hence the cast to
  // unsigned char first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// When the name fits no level, `level` is left as it was.
bool levelFromName(const std::string& name, TigerLevel& level) {
  const std::string wanted = lowerCase(name);
  for (TigerLevel l : kTigerLevels)
    if (lowerCase(levelName(l)) == wanted) {
      level = l;
      return true;
    }
  return false;
}

// Only Master has limits of its own; any other level gets the ones makeTigers uses for Strong.
SearchLimits searchLimitsOf(TigerLevel level) {
  if (level == TigerLevel::Master) return {.depth = 12, .nodes = 250'000};
  return {.depth = 6, .nodes = 20'000};
}

// One set for all levels, so Strong and Master differ only in how far they search.
Weights weightsOf(TigerLevel) {
  return Weights{};
}

// Keeps the order in which goatMoves lists the moves. `out` is not checked for size and must have
// room for all of them, up to kMaxMoves.
int safeGoatMoves(const Position& p, Move* out) {
  Move all[kMaxMoves];
  const int n = goatMoves(p, all);
  int safe = 0;
  for (int i = 0; i < n; ++i) {
    Position after = p;
    play(after, all[i]);
    if (after.over() || !canCapture(after)) out[safe++] = all[i];
  }
  return safe;
}

// Sorts the moves into captures and harmless steps, then tries in turn: a capture one time in ten,
// a harmless step, a capture after all, any move. With 2 captures and 3 harmless steps that tie
// for the least room, each capture has a chance of 1 in 20 and each step 3 in 10.
Move beginnerTigerMove(const Position& p, Random& random) {
  Move moves[kMaxMoves];
  const int n = tigerMoves(p, moves);
  if (n == 0) return Move{};
  Move captures[kMaxMoves], harmless[kMaxMoves];
  // A point's room leaves out the point itself and so stays below kPoints: the first harmless step
  // always starts the list.
  int c = 0, h = 0, tightest = kPoints;
  for (int i = 0; i < n; ++i) {
    if (moves[i].capture()) {
      captures[c++] = moves[i];
      continue;
    }
    Position after = p;
    play(after, moves[i]);
    if (after.over()) continue;
    after.toMove = Side::Tigers;  // would it threaten a goat on its next move?
    if (canCapture(after)) continue;
    // The room it would have left: the tighter, the likelier the goats close it.
    const int room = bitCount(kLines.room[static_cast<size_t>(moves[i].to)] & after.emptyPoints());
    if (room < tightest) {
      tightest = room;
      h = 0;
    }
    if (room == tightest) harmless[h++] = moves[i];
  }
  if (c > 0 && random.range(10) == 0) return captures[random.range(c)];
  if (h > 0) return harmless[random.range(h)];
  if (c > 0) return captures[random.range(c)];
  // Reached when there is no capture and each step threatens a goat or ends the game.
  return moves[random.range(n)];
}

std::unique_ptr<Player> makeTigers(TigerLevel level, uint32_t seed) {
  switch (level) {
    case TigerLevel::Beginner:
      return std::make_unique<RuleTigers>(beginnerTigerMove, "Beginner", seed);
    case TigerLevel::Classic:
      return std::make_unique<RuleTigers>(classicTigerMove, "Classic", seed);
    case TigerLevel::Strong:
    case TigerLevel::Master:
      return std::make_unique<SearchPlayer>(searchLimitsOf(level), weightsOf(level),
                                            levelName(level), seed);
  }
  return std::make_unique<RuleTigers>(classicTigerMove, "Classic", seed);
}

std::unique_ptr<Player> makeRandomGoats(uint32_t seed) {
  return std::make_unique<RandomGoats>(seed);
}
std::unique_ptr<Player> makeCarefulGoats(uint32_t seed) {
  return std::make_unique<CarefulGoats>(seed);
}
std::unique_ptr<Player> makeSearchGoats(int depth, uint32_t seed) {
  return std::make_unique<SearchPlayer>(SearchLimits{.depth = depth, .nodes = 10'000'000},
                                        kPlainWeights, "search" + std::to_string(depth), seed);
}
// Differs from the search goats only in the name and the weights, which are those weightsOf gives
// the tigers.
std::unique_ptr<Player> makeExpertGoats(int depth, uint32_t seed) {
  return std::make_unique<SearchPlayer>(SearchLimits{.depth = depth, .nodes = 10'000'000},
                                        Weights{}, "expert" + std::to_string(depth), seed);
}

}  // namespace tg::engine
