#pragma once

// A goat player of the lab by its name on the command line: `random`, `careful`, `searchD`, the
// goats that search D plies (1 to 8) with a plain judgement, or `expertD`, that search as deep
// judging as the searching tigers do.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Players.h"

namespace tg::lab {

class GoatPlayer {
 public:
  enum class Kind : uint8_t { Random, Careful, Search, Expert };
  static constexpr int kMaxDepth = 8;

  static GoatPlayer random() { return GoatPlayer(Kind::Random, 0); }
  static GoatPlayer careful() { return GoatPlayer(Kind::Careful, 0); }
  static GoatPlayer search(int depth) { return GoatPlayer(Kind::Search, depth); }
  static GoatPlayer expert(int depth) { return GoatPlayer(Kind::Expert, depth); }
  // The player of that name (any case), or nothing.
  static std::optional<GoatPlayer> fromName(const std::string& name);

  Kind kind() const { return kind_; }
  int depth() const { return depth_; }
  std::string name() const;
  // Weakest first: random, careful, the plain searches by depth, then the expert ones.
  int rank() const;
  bool searches() const { return kind_ == Kind::Search || kind_ == Kind::Expert; }
  std::unique_ptr<engine::Player> make(uint32_t seed) const;

  bool operator==(const GoatPlayer&) const = default;

 private:
  GoatPlayer(Kind kind, int depth) : kind_(kind), depth_(depth) {}

  Kind kind_;
  int depth_;
};

}  // namespace tg::lab
