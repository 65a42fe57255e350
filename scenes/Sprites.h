#pragma once

#include <array>

namespace tg {

// Every sprite the scenes draw; the window checks that each one's file is there before it opens.
inline constexpr std::array<const char*, 43> kAllSprites = {
    "splash",         "menu_bg",        "table",         "board",          "point",
    "threat",         "goat",           "goat_selected", "goat_killed",    "tiger",
    "tiger_selected", "label",          "turn_goat",     "turn_tiger",     "shade",
    "button",         "button_back",    "count",         "count_selected", "button_short",
    "button_sound",   "button_restart", "dim",           "card_tall",      "card_sound",
    "divider",        "slider_track",   "slider_knob",   "rule_capture",   "rule_trap",
    "advert_card",    "button_small",   "hint_goat",     "hint_point",     "move_mark",
    "turn_moving",    "level_selected", "focus_ring",    "menu_bg_wide",   "table_wide",
    "shade_wide",     "card_wide",      "button_undo"};

}  // namespace tg
