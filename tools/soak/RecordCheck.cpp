/*
 * Holds the two record files against the games counted in memory. check() reads and parses both,
 * compares attempts, wins and the list of moves with its own counts, then tests the values derived
 * from them, and returns the first difference as text.
 */
#include "tools/soak/RecordCheck.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>

#include "stats/RecordFiles.h"

namespace tg::soak {

namespace {

bool readFile(const std::string& path, std::string& out) {
  // Binary mode keeps the line ends as they are on disk, so the parsers judge the exact contents.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

std::string listOf(const std::vector<int32_t>& v) {
  std::string out;
  // Only the last six entries are shown: with eight, the loop starts at index 2 and the text
  // begins with an ellipsis.
  for (size_t i = v.size() > 6 ? v.size() - 6 : 0; i < v.size(); ++i)
    out += (out.empty() ? "" : ",") + std::to_string(v[i]);
  return (v.size() > 6 ? "...," : "") + out;
}

}  // namespace

std::string RecordCheck::check() const {
  std::string score, moves;
  const bool haveScore = readFile(dataDir_ + "/Score.txt", score);
  const bool haveMoves = readFile(dataDir_ + "/MovesStore.txt", moves);
  if (attempts_ == 0 && !haveScore) return "";
  if (!haveScore) return "no Score.txt after " + std::to_string(attempts_) + " attempts";
  if (!haveMoves) return "no MovesStore.txt beside Score.txt";
  const auto fields = RecordFiles::ParseScore(score);
  if (!fields) return "Score.txt does not hold its format: " + score;
  const auto list = RecordFiles::ParseMoves(moves);
  if (!list) return "MovesStore.txt does not hold its format: " + moves;
  // These names hide the methods attempts() and wins(), hence `this->wins()` below for the soak's
  // own count.
  const auto [high, attempts, wins, percent, average, fewest] = *fields;
  const std::string record = "Score.txt " + score.substr(0, score.find('\n'));
  if (attempts != attempts_)
    return record + ": " + std::to_string(attempts) + " attempts, " + std::to_string(attempts_) +
           " played";
  if (wins != this->wins())
    return record + ": " + std::to_string(wins) + " wins, " + std::to_string(this->wins()) + " won";
  if (wins > attempts) return record + ": more wins than attempts";
  if (percent != wins * 100 / attempts)
    return record + ": win percentage " + std::to_string(percent) + ", " +
           std::to_string(wins * 100 / attempts) + " expected";
  // Order counts too: the file must list the wins as they were played.
  if (*list != moves_)
    return "MovesStore.txt holds " + listOf(*list) + ", the wins took " + listOf(moves_);
  // `wins` equals the size of `moves_` by now, so this also keeps the division and min_element()
  // off an empty list.
  if (wins > 0) {
    const int64_t sum = std::accumulate(moves_.begin(), moves_.end(), int64_t{0});
    // The average is rounded down: wins in 20 and 25 moves give 22.
    if (average != sum / wins)
      return record + ": average " + std::to_string(average) + ", " + std::to_string(sum / wins) +
             " expected";
    if (fewest != *std::min_element(moves_.begin(), moves_.end()))
      return record + ": fewest moves " + std::to_string(fewest);
  }
  // The high score is not recomputed; only its sign is tested.
  if (high < 0) return record + ": a negative high score";
  return "";
}

}  // namespace tg::soak
