#pragma once

// Goat moves that lead seeded games to known ends, found by playing seeded games through the
// driver. With a single tiger the tigers' play draws nothing at random, so the one-tiger games
// play the same at any point of a session.
#include <utility>
#include <vector>

#include "tests/driver/DriverSession.h"

namespace tg::testing {

using Moves = std::vector<std::pair<Point, Point>>;

// One tiger: 11 goat moves, and the tiger ends on (1,4) with its whole room taken.
inline const Moves kGoatsWinWithOneTiger = {{{1, 1}, {0, 0}}, {{1, 1}, {2, 2}}, {{3, 3}, {3, 2}},
                                            {{1, 3}, {0, 2}}, {{3, 1}, {2, 0}}, {{3, 2}, {4, 2}},
                                            {{1, 1}, {1, 2}}, {{3, 3}, {2, 4}}, {{3, 3}, {3, 4}},
                                            {{1, 3}, {0, 3}}, {{1, 3}, {0, 4}}};

// One tiger, goats careless: 12 goat moves, twelve goats are taken and four are left, fewer than
// five.
inline const Moves kTigersWinWithOneTiger = {{{1, 1}, {2, 1}}, {{1, 1}, {0, 1}}, {{3, 1}, {3, 2}},
                                             {{3, 1}, {4, 1}}, {{1, 3}, {2, 3}}, {{3, 3}, {4, 3}},
                                             {{1, 3}, {1, 2}}, {{2, 3}, {3, 3}}, {{4, 3}, {3, 3}},
                                             {{3, 2}, {3, 3}}, {{0, 1}, {1, 1}}, {{1, 2}, {1, 1}}};

// Two tigers, seed 1: the second one ends in the corner (0,0) with all six points of its room
// taken.
inline const Moves kTrapInTheCornerWithTwoTigers = {
    {{3, 3}, {4, 2}}, {{3, 3}, {2, 4}}, {{1, 1}, {0, 2}}, {{1, 3}, {1, 2}}, {{3, 3}, {3, 2}},
    {{3, 2}, {2, 2}}, {{3, 1}, {3, 2}}, {{1, 1}, {0, 1}}, {{3, 1}, {2, 0}}, {{1, 1}, {1, 0}}};

}  // namespace tg::testing
