/*
 * Turns a seed into the setup of one soak game, and a setup into a line of text for failure
 * messages. setupOf() takes its draws from one generator in a fixed order, so a seed names the
 * same game each time; adding, removing or reordering a roll changes the games that existing seeds
 * stand for.
 */
#include "tools/soak/GameSetup.h"

#include <random>

namespace tg::soak {

namespace {
// Frame durations from a slow phone to a fast screen: the game must play the same at each.
constexpr double kFrameSeconds[] = {1.0 / 4,  1.0 / 4,  1.0 / 8, 1.0 / 8,
                                    1.0 / 15, 1.0 / 30, 1.0 / 60};

const char* goatsName(Goats g) {
  switch (g) {
    case Goats::RandomTaps:
      return "random taps";
    case Goats::Careful:
      return "careful";
    case Goats::Search:
      return "search";
  }
  return "?";
}

const char* endingName(Ending e) {
  switch (e) {
    case Ending::PlayAgain:
      return "play again";
    case Ending::Back:
      return "back";
    case Ending::Restart:
      return "restart";
    case Ending::Close:
      return "close";
  }
  return "?";
}
}  // namespace

GameSetup setupOf(uint32_t seed) {
  // The standard fixes the output of std::mt19937, and a plain remainder keeps it portable,
  // whereas the standard distributions may differ between libraries.
  std::mt19937 pick(seed ^ 0x9e3779b9u);
  auto roll = [&](unsigned n) { return static_cast<unsigned>(pick() % n); };
  GameSetup s;
  s.seed = seed;
  s.tigers = 1 + static_cast<int>(roll(5));
  // Classic mostly; the searching levels for a share, Master (the slowest) rarely.
  const unsigned level = roll(100);
  // The thresholds are cumulative: 0 to 74 give Classic, 75 to 84 Beginner, 85 to 97 Strong, and
  // 98 and 99 Master.
  s.level = level < 75   ? engine::TigerLevel::Classic
            : level < 85 ? engine::TigerLevel::Beginner
            : level < 98 ? engine::TigerLevel::Strong
                         : engine::TigerLevel::Master;
  s.speed = roll(4) == 0 ? Speed::Normal : Speed::Fast;
  // 1/4 and 1/8 stand twice in the table, so each comes up twice as often as another entry.
  s.dt = kFrameSeconds[roll(std::size(kFrameSeconds))];
  const unsigned goats = roll(10);
  s.goats = goats < 4 ? Goats::RandomTaps : goats < 8 ? Goats::Careful : Goats::Search;
  const unsigned ending = roll(20);
  s.ending = ending < 15   ? Ending::PlayAgain
             : ending < 17 ? Ending::Back
             : ending < 19 ? Ending::Restart
                           : Ending::Close;
  s.leaveAfter = 1 + static_cast<int>(roll(40));
  return s;
}

// The comparison with Restart relies on Restart and Close being declared last in Ending.
std::string describe(const GameSetup& s) {
  return std::to_string(s.tigers) + " tigers, " + engine::levelName(s.level) + ", " +
         GameSpeed::name(s.speed) + ", dt " + std::to_string(s.dt) + ", " + goatsName(s.goats) +
         " goats, " + endingName(s.ending) +
         (s.ending >= Ending::Restart ? " after goat move " + std::to_string(s.leaveAfter) : "");
}

}  // namespace tg::soak
