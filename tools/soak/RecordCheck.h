#pragma once

// The player's record on disk (Score.txt and MovesStore.txt) against the games the soak played
// since the record began: every attempt counted once, every goats' win with its goat moves.

#include <cstdint>
#include <string>
#include <vector>

namespace tg::soak {

class RecordCheck {
 public:
  explicit RecordCheck(std::string dataDir) : dataDir_(std::move(dataDir)) {}

  // A game that counts as an attempt; `goatMoves` of a goats' win, or none for a loss or a draw.
  void attempt() { ++attempts_; }
  void goatsWon(int32_t goatMoves) { moves_.push_back(goatMoves); }

  // The first way the files differ from the games played, or "" when they agree. A record with
  // no attempt yet may have no files.
  std::string check() const;

  int attempts() const { return attempts_; }
  int wins() const { return static_cast<int>(moves_.size()); }

 private:
  std::string dataDir_;
  int attempts_ = 0;
  std::vector<int32_t> moves_;
};

}  // namespace tg::soak
