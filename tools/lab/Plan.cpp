/*
 * Lays out what a run plays and gives each game its seed. The constructor sorts the three lists,
 * drops repeats and nests them into the pairings, tiger counts outermost and levels innermost.
 * indexOf() computes a place from that same nesting, so the two must change together; tallies and
 * results are looked up by it.
 */
#include "tools/lab/Plan.h"

#include <algorithm>

namespace tg::lab {

namespace {

// A 64-bit mixer (splitmix64's finaliser): nearby inputs give unrelated outputs.
uint64_t mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// std::unique drops equal neighbours only, so repeats vanish because the sort has brought them
// together.
template <typename T, typename Rank>
std::vector<T> sortedUnique(std::vector<T> items, Rank rank) {
  std::sort(items.begin(), items.end(), [&](const T& a, const T& b) { return rank(a) < rank(b); });
  items.erase(std::unique(items.begin(), items.end()), items.end());
  return items;
}

}  // namespace

std::string levelKey(engine::TigerLevel level) {
  return engine::lowerCase(engine::levelName(level));
}

Plan::Plan(std::vector<int> tigers, std::vector<GoatPlayer> goats,
           std::vector<engine::TigerLevel> levels, int games, int goatMoveCap, uint32_t seed)
    : tigers_(sortedUnique(std::move(tigers), [](int t) { return t; })),
      goats_(sortedUnique(std::move(goats), [](const GoatPlayer& g) { return g.rank(); })),
      levels_(sortedUnique(std::move(levels),
                           [](engine::TigerLevel l) { return static_cast<int>(l); })),
      games_(games),
      cap_(goatMoveCap),
      seed_(seed) {
  for (int t : tigers_)
    for (const GoatPlayer& g : goats_)
      for (engine::TigerLevel l : levels_) pairings_.push_back({t, g, l});
}

// With 4 goat players and 4 levels, places 1, 2 and 3 give (1 * 4 + 2) * 4 + 3 = 27. All three
// values must be in the plan: a missing one takes its list's size as place, and the result then
// points at another pairing or past the end.
size_t Plan::indexOf(int tigers, const GoatPlayer& goats, engine::TigerLevel level) const {
  const auto place = [](const auto& items, const auto& item) {
    return static_cast<size_t>(std::find(items.begin(), items.end(), item) - items.begin());
  };
  return (place(tigers_, tigers) * goats_.size() + place(goats_, goats)) * levels_.size() +
         place(levels_, level);
}

uint64_t Plan::gameSeed(const Pairing& pairing, int game) const {
  // Each part is mixed in before the next, so the same numbers in other roles give another seed.
  // The numeric values of kind and level take part: renumbering either enum changes the games a
  // seed gives.
  uint64_t h = mix(seed_);
  for (uint64_t part :
       {static_cast<uint64_t>(pairing.tigers), static_cast<uint64_t>(pairing.goats.kind()),
        static_cast<uint64_t>(pairing.goats.depth()), static_cast<uint64_t>(pairing.level),
        static_cast<uint64_t>(game)})
    h = mix(h ^ part);
  return h;
}

}  // namespace tg::lab
