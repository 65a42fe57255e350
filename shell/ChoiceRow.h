#pragma once

// What the rows of choices on the menu's cards share (the tigers' level, the speed): the chosen
// button lit and the others plain, and the answer to a press.

#include <algorithm>
#include <iterator>
#include <span>
#include <string>

#include "platform/Object.h"

namespace tg {

class World;

// Where `value` stands in `values` (the order of the row's buttons); past the end if nowhere.
template <typename Values, typename Value>
size_t indexOf(const Values& values, Value value) {
  return static_cast<size_t>(std::find(std::begin(values), std::end(values), value) -
                             std::begin(values));
}

// Lights the button at `chosen` and shows the others plain.
void lightChosen(std::span<const ObjectRef> buttons, size_t chosen, const char* plainSprite,
                 const char* litSprite);

// The click of a press, the log line of the choice, and a line when its file could not be saved.
void answerChoice(World& world, bool saved, const std::string& fileName, const std::string& line);

}  // namespace tg
