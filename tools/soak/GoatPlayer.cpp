/*
 * Turns the moves of an engine player into taps. `pick_` is a separate generator for the restless
 * taps and chances, so these draw nothing from the player's own choices.
 */
#include "tools/soak/GoatPlayer.h"

namespace tg::soak {

GoatPlayer::GoatPlayer(Goats kind, uint32_t seed) : kind_(kind), pick_(seed * 2654435761u + 7) {
  switch (kind) {
    case Goats::RandomTaps:
      player_ = engine::makeRandomGoats(seed);
      break;
    case Goats::Careful:
      player_ = engine::makeCarefulGoats(seed);
      break;
    case Goats::Search:
      player_ = engine::makeSearchGoats(2, seed);
      break;
  }
}

std::vector<int> GoatPlayer::taps(const engine::Position& p) {
  std::vector<int> out;
  // Zero to three random points, possibly repeated, come before the real move.
  if (kind_ == Goats::RandomTaps)
    for (unsigned n = pick_() % 4; n > 0; --n)
      out.push_back(static_cast<int>(pick_() % engine::kPoints));
  // The current position joins the history before the choice, so call this once per goat turn.
  history_.push_back(p.key());
  const engine::Move m = player_->choose(p, history_);
  if (!m.pass()) {
    out.push_back(m.from);
    out.push_back(m.to);
  }
  return out;
}

int GoatPlayer::strayTap() {
  return pick_() % 40 == 0 ? static_cast<int>(pick_() % engine::kPoints) : -1;
}

}  // namespace tg::soak
