#pragma once

// The tigers' level that the player chose on the tiger-selection screen, kept in a file of its
// own in the data folder: "TigerLevel.txt", one line with the level's name ("Classic\n"). A
// missing file is Classic, the game's own tigers; a file that holds anything else is read as
// Classic with one log line, and is written over only when the player chooses again.

#include <functional>
#include <string>

#include "engine/Players.h"

namespace tg {

class TigerLevels {
 public:
  static constexpr const char* kFileName = "TigerLevel.txt";
  static engine::TigerLevel Chosen;

  // Reads the file of the data folder; `log` takes the line about a file it cannot use.
  static void Load(const std::string& dataDir, const std::function<void(const std::string&)>& log);
  // Chooses a level and keeps it; false (the choice still holds for this run) when the file
  // could not be written.
  static bool Choose(engine::TigerLevel level, const std::string& dataDir);
  static void ResetStatics() { Chosen = engine::TigerLevel::Classic; }
};

}  // namespace tg
