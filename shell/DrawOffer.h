#pragma once

// A draw for games that go round in circles: when the same position comes up a third time with
// the goats to move, the player is asked "Call it a draw?". Playing on changes nothing; taking the
// draw ends the game as not won (the record knows wins and losses only) under a card of its own.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/KeptRef.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace tg {

class GetConnectedCells;

class DrawOffer : public ComponentOf<DrawOffer> {
 public:
  static constexpr int kRepeats = 3;
  static Ref<DrawOffer> drawOffer;

  ObjectRef Card;     // the question and its two buttons
  ObjectRef Outcome;  // the draw's line on the game-over card

  void Start() override;
  void Update() override;
  void Accept();
  void Decline();
  bool offered() const;
  bool drawn() const { return drawn_; }

  // How often each position since the last capture has come up with the goats to move (by key,
  // in key order), and whether the position now has been counted.
  struct Memory {
    std::vector<std::pair<uint64_t, int32_t>> seen;
    int32_t goats = -1;
    bool counted = false;
    bool operator==(const Memory&) const = default;
  };
  Memory memory() const;
  // Back to a memory taken earlier in the goats' turn.
  void recall(const Memory& m);

 private:
  // Counts the position the goats have come to move in, and offers the draw at its third time.
  [[gnu::noinline]] void count(const GetConnectedCells& board);

  KeptRef<GetConnectedCells> board_;
  // Positions since the last capture, by key in key order, as the memory keeps them.
  std::vector<std::pair<uint64_t, int32_t>> seen_;
  int goats_ = -1;
  bool counted_ = false, drawn_ = false;
};

}  // namespace tg
