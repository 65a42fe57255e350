#pragma once

// The goat moves that can be taken back and what the repetition counters know of the game now,
// as the kept game's file holds them from version 2 on, after the position's own lines. Each
// position is written as what differs from the one before it (the opening from nothing), so a
// long game's file stays small:
//   steps N                       the positions kept, the opening first; then for each one:
//   step GOATS MOVES PIECES       the two numbers above the board, and how many pieces the game
//                                 has made
//   order A-B C ...               the pieces on the board in drawing order, bottom first, as
//                                 runs of their indices
//   p I POINT TAG SPRITE X Y R G B A SHOWN LABEL
//                                 each piece that differs from the position before: its index,
//                                 point (row * 5 + column), tag, picture, place under the game
//                                 panel, tint, and whether its stack label shows and its text
//                                 (- for none)
//   counts AT G T ...             the points whose goat and tiger counts differ
//   search GOATS WAITING KEEP KEY ...
//                                 the searching tigers' positions since the last capture: the
//                                 first KEEP of the position before's, then these keys (hex)
//   draw GOATS COUNTED KEEP|FRESH KEY TIMES ...
//                                 the draw offer's repetitions: the position before's (KEEP) or
//                                 none (FRESH), with these set
// and after the positions one search line and one draw line for the game now, against the last
// position kept.

#include <string>
#include <vector>

#include "ai/LevelTigers.h"
#include "shell/DrawOffer.h"
#include "shell/SavedLines.h"
#include "shell/UndoMoves.h"

namespace tg {

struct SavedSteps {
  std::vector<UndoMoves::Step> steps;
  LevelTigers::Memory search;
  DrawOffer::Memory draw;

  bool operator==(const SavedSteps&) const = default;

  void write(std::string& out) const;
  // Reads the lines of a game of this many goats and tigers; false with `why` set when they are
  // cut, changed, or hold a board that no game could have left.
  bool read(saved::LineReader& in, int goats, int tigers, std::string& why);
};

}  // namespace tg
