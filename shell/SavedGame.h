#pragma once

// The game in progress, kept in a file of its own in the data folder so that a closed window, a
// kill or a reboot loses nothing of it: "SavedGame.txt", written whole at rest after every move
// and removed when the game ends or is left. The first line names the format and its version;
// this reader knows versions 1 and 2 and takes any other file (a later version, a cut or changed
// one) as no saved game at all.
//
// Version 2, one line each, words split by single spaces:
//   tigers-goats saved game 2
//   tigers N                      1 to 5
//   level NAME                    the tigers' level: Beginner, Classic, Strong or Master
//   turn Goat|Tiger               the side to move
//   moves M                       the goats' moves so far
//   goats G                       the goats still on the board
//   attempts A                    the record's games, this one counted (it is counted once)
//   theats R C R C ...            the points of the last threat check, in its order
//   then one line per piece of the opening, in its order (the goats, then the tigers):
//   piece TAG ROW COL LABEL SPRITE X Y R G B A
//                                 TAG Goat, Tiger or Trapped; LABEL the stack number shown, 0
//                                 for none; X Y its place; R G B A its tint
//   taken                         a goat that a tiger took
//   then the moves that can be taken back and the repetition counters now (see SavedSteps.h)
//   end
// Version 1 is the same without the moves that can be taken back: its game plays on with none,
// and its repetitions counted afresh.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Players.h"
#include "platform/Types.h"
#include "shell/SavedSteps.h"

namespace tg {

struct SavedPiece {
  bool taken = false;
  std::string tag;
  int row = 0, col = 0;
  int label = 0;
  std::string sprite;
  Vec2 at;
  Color tint;
};

struct SavedGame {
  static constexpr int kVersion = 2;
  static constexpr const char* kFileName = "SavedGame.txt";

  int tigers = 1;
  engine::TigerLevel level = engine::TigerLevel::Classic;
  bool tigersToMove = false;
  int32_t moves = 0;
  int32_t goatsLeft = 0;
  int32_t attempts = 0;
  // [row, col] of each point, in the check's order.
  std::vector<std::pair<int, int>> theats;
  std::vector<SavedPiece> pieces;
  // The moves that can be taken back and what the counters of repetitions know; none in a file
  // of version 1.
  std::optional<SavedSteps> history;

  // The goats that the opening lays out against this many tigers.
  static int goatsFor(int tigers) { return 12 + 4 * tigers; }

  // The file's text.
  std::string text() const;
  // The game a text holds, or nothing with `why` set to a short phrase for the log: a text that
  // is cut, of a version this reader does not know, or that no game could have left.
  static std::optional<SavedGame> parse(const std::string& text, std::string& why);
};

}  // namespace tg
