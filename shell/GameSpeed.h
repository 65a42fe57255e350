#pragma once

// How fast a move's course runs, chosen on the sound panel and kept in a file of its own in the
// data folder: "Speed.txt", one line with the speed's name ("Fast\n"). Normal is the game's own
// two seconds from a move to the next turn; Fast runs the whole course, the glide and the waits
// together, in one. A missing file is Normal; a file that holds anything else is read as Normal
// with one log line, and is written over only when the player chooses again.
//
// This is the player's setting and lives in game time; the window's --time-scale (for tests)
// scales the wall clock under every timing of the game and knows nothing of it.

#include <array>
#include <functional>
#include <string>

namespace tg {

enum class Speed { Normal, Fast };

class GameSpeed {
 public:
  static constexpr const char* kFileName = "Speed.txt";
  static constexpr std::array<Speed, 2> kSpeeds{Speed::Normal, Speed::Fast};
  // The seconds from a move to the next turn at Normal.
  static constexpr double kNormalCourse = 2;
  static Speed Chosen;

  static const char* name(Speed speed);
  // The speed of this name, in any case; false for any other name.
  static bool fromName(const std::string& name, Speed& speed);
  // How many times faster than Normal the course of a move runs at the chosen speed.
  static double pace();

  // Reads the file of the data folder; `log` takes the line about a file it cannot use.
  static void Load(const std::string& dataDir, const std::function<void(const std::string&)>& log);
  // Chooses a speed and keeps it; false (the choice still holds for this run) when the file could
  // not be written.
  static bool Choose(Speed speed, const std::string& dataDir);
  static void ResetStatics() { Chosen = Speed::Normal; }
};

}  // namespace tg
