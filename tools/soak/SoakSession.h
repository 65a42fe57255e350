#pragma once

// One worker's games: the whole application on the headless platform, played through the
// driver's commands as a player would, with the board checked after every frame and the record
// after every game. The application is started afresh every few games on the same record, and
// the record begins afresh every few hundred games.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/driver/Driver.h"
#include "tools/soak/GameSetup.h"
#include "tools/soak/GoatPlayer.h"
#include "tools/soak/RecordCheck.h"

namespace tg::soak {

enum class Outcome : uint8_t { GoatsWon, TigersWon, Drawn, Left, Stuck, Long };

struct GameResult {
  Outcome outcome = Outcome::Left;
  uint64_t frames = 0;
  // The first broken rule, with the seed and the frame; "" when none.
  std::string failure;
};

class SoakSession {
 public:
  // Records are kept in folders under `folder`, which must exist.
  explicit SoakSession(std::string folder, int gamesPerStart = 25, int gamesPerRecord = 250);
  ~SoakSession();

  GameResult play(uint32_t seed);

 private:
  std::string start();
  std::string newRecord();
  std::string command(const std::string& line, bool mustSucceed = true);
  // Frames until `done` holds, each checked; fails after `seconds` of game time.
  template <class Done>
  std::string runUntil(Done done, double seconds, const char* what);
  std::string frame();
  std::string playOut(GoatPlayer& goats);
  std::string leave(const char* button);

  std::string folder_;
  int gamesPerStart_, gamesPerRecord_;
  int records_ = 0, sinceStart_ = 0, sinceRecord_ = 0;
  std::string dataDir_;
  std::unique_ptr<Driver> driver_;
  std::optional<RecordCheck> record_;
  // Timed tasks running while the menu is up, as the first menu of an application start had.
  size_t menuTasks_ = 0;

  // The game under way.
  GameSetup setup_;
  GameResult result_;
  uint64_t firstFrame_ = 0;
};

}  // namespace tg::soak
