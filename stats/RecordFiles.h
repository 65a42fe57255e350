#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stats/Statistics.h"

namespace tg {

// The two files of the player's record on disk, kept as one pair. A save first writes both lines
// to a journal beside them, then the two files, then drops the journal; the next load finds a
// journal that a kill left and finishes that save, so the files never stay half new, half old.
// A record file that is there but cannot be read (a folder in its place, no permission, a read
// error) is never written over: the record is kept as it is and this run saves none, until a load
// finds it readable again. The formats of the two files are those of earlier versions; the journal
// is a file of its own, which earlier versions never read.
class RecordFiles {
 public:
  // HighScore, AttemptAmt, winAmt, WinPercentage, avgMoves, minMoves.
  using ScoreFields = std::array<int32_t, 6>;
  struct Loaded {
    std::optional<ScoreFields> score;           // none: missing, or not in its format
    std::optional<std::vector<int32_t>> moves;  // without its zeros
  };

  // The name of the journal in the record's folder.
  static constexpr const char* kJournalName = ".record.journal";

  // Reads the pair, after finishing a save that a kill left half done.
  static Loaded Load(const StatsStore& store);
  // Writes the pair (the score line, then the moves line); with no score line only the moves file
  // is written. False when it was not saved; the player is told once, and the next save retries.
  static bool Save(const StatsStore& store, const std::optional<std::string>& scoreLine,
                   const std::string& movesLine);
  // True while a record file of this store cannot be read and so is not written over.
  static bool Kept(const StatsStore& store);
  // Forgets every kept record, as a fresh start of the application does.
  static void ResetStatics();

  // The formats: the first line's fields; none when the text does not hold its format.
  static std::optional<ScoreFields> ParseScore(std::string_view text);
  static std::optional<std::vector<int32_t>> ParseMoves(std::string_view text);
};

}  // namespace tg
