#pragma once

#include <array>

namespace tg {

// Every sprite the scenes draw; the window checks that each one's file is there before it opens.
inline constexpr std::array<const char*, 20> kAllSprites = {
    "splash",         "menu_bg",     "table",         "board",          "point",
    "threat",         "goat",        "goat_selected", "goat_killed",    "tiger",
    "tiger_selected", "label",       "turn_goat",     "turn_tiger",     "shade",
    "button",         "button_back", "count",         "count_selected", "button_short"};

}  // namespace tg
