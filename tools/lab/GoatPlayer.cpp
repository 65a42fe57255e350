/*
 * Turns a command-line name into a goat player, and that player back into its name, its rank or a
 * working engine player. The kind and depth decide all three, so a new kind needs a case in each
 * switch as well as a way to be parsed.
 */
#include "tools/lab/GoatPlayer.h"

#include "app/CommandLine.h"

namespace tg::lab {

std::optional<GoatPlayer> GoatPlayer::fromName(const std::string& name) {
  const std::string lower = engine::lowerCase(name);
  if (lower == "random") return random();
  if (lower == "careful") return careful();
  for (const Kind kind : {Kind::Search, Kind::Expert}) {
    const std::string prefix = kind == Kind::Search ? "search" : "expert";
    if (lower.rfind(prefix, 0) != 0) continue;
    const std::optional<int64_t> depth = cli::integer(lower.substr(prefix.size()), 1, kMaxDepth);
    // Exactly one character may follow the prefix, so "search4" passes and "search04" does not.
    // This relies on the depth limit having one digit: with a limit of 10, "search10" would still
    // be refused.
    if (!depth || lower.size() != prefix.size() + 1) return std::nullopt;  // "search04" is not ours
    return GoatPlayer(kind, static_cast<int>(*depth));
  }
  return std::nullopt;
}

int GoatPlayer::rank() const {
  switch (kind_) {
    case Kind::Random:
    case Kind::Careful:
      return static_cast<int>(kind_);
    case Kind::Search:
      return 1 + depth_;
    case Kind::Expert:
      // Starts above the deepest plain search: search8 ranks 1 + 8 = 9 and expert1 ranks 1 + 8 + 1
      // = 10.
      return 1 + kMaxDepth + depth_;
  }
  return 0;
}

std::string GoatPlayer::name() const {
  switch (kind_) {
    case Kind::Random:
      return "random";
    case Kind::Careful:
      return "careful";
    case Kind::Search:
      return "search" + std::to_string(depth_);
    case Kind::Expert:
      return "expert" + std::to_string(depth_);
  }
  return "random";
}

std::unique_ptr<engine::Player> GoatPlayer::make(uint32_t seed) const {
  switch (kind_) {
    case Kind::Random:
      return engine::makeRandomGoats(seed);
    case Kind::Careful:
      return engine::makeCarefulGoats(seed);
    case Kind::Search:
      return engine::makeSearchGoats(depth_, seed);
    case Kind::Expert:
      return engine::makeExpertGoats(depth_, seed);
  }
  return engine::makeRandomGoats(seed);
}

}  // namespace tg::lab
