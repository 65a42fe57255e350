#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace tg {

// The game screen's texts that the statistics read and write. A text that is gone (or an
// Informations index past the end) is skipped.
struct GameTexts {
  Ref<Text> points;          // the bare score
  Ref<Text> HighScore;       // "HIGH SCORE : n"
  Ref<Text> CurrentScore;    // "CURRENT SCORE : n"
  Ref<Text> HighScoreSmall;  // "HIGHEST : n"
  // [1] goat moves of this game (read); [2] attempts, [3] wins, [4] win percentage, [5] average
  // and [6] fewest goat moves of a won game (written).
  std::vector<Ref<Text>> Informations;
};

// Where the statistics are kept, and where a file that cannot be read or written is told.
struct StatsStore {
  std::string FilePath;    // the score file
  std::string MovesStore;  // the goat moves of every won game
  std::function<void(const std::string&)> log;

  // Score.txt and MovesStore.txt directly in `dir`.
  static StatsStore inDirectory(const std::string& dir,
                                std::function<void(const std::string&)> log);
};

// The player's record over the static fields of ScreenFlowHandler: the end of a game, the score,
// and the two files that keep them between runs. Everything runs on the main thread.
class Statistics {
 public:
  // Closes the record of a finished game (after winAmt was raised for a goats' win): the fewest
  // and average moves of a win, the score, the win percentage, the screen, and a save with the
  // best score as the first field.
  static void CalcMoves(bool won, const GameTexts& texts, const StatsStore& store);
  // WinPercentage = winAmt * 100 / AttemptAmt (0 for no attempt).
  static void CalcWinPercentage();
  // Before the save on leaving the game scene: counts the attempt of an unfinished game.
  static void GetWinPercentageOnSkip(bool gameOver);
  // Informations [2] to [6] from the record; the markers of "no won game yet" leave theirs.
  static void InformationSetup(const GameTexts& texts);

  // Writes the score file with `point` as its first field, then the moves file, as one pair
  // (RecordFiles): a kill at any instant leaves both old or both new. A failure is logged, told
  // once on screen, retried at the next save, and the game goes on. True when both were written.
  static bool WriteToFile(const std::string& point, const StatsStore& store);
  // Writes the moves file from AvgMovesCalc; false (and one log line) when it failed.
  static bool WriteMoves(const StatsStore& store);
  // At the start of a game scene: loads both files (one that does not hold its format counts as
  // missing; one that cannot be read is kept and not saved over), shows the record, and counts
  // the new attempt in memory.
  static void GetStoredData(const GameTexts& texts, const StatsStore& store);
};

}  // namespace tg
