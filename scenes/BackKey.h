#pragma once

#include <array>

#include "platform/Object.h"

namespace tg {

class World;

// The buttons that Escape (and a phone's back key) presses, the innermost first: a card closes
// before the screen under it is left, and a question is answered the way that gives nothing up.
inline constexpr std::array<const char*, 8> kBackButtons = {
    "SoundClose", "StayInGame",       "DeclineDraw", "ContinueGame",
    "RulesHome",  "ContributionHome", "TigerHome",   "Back"};

// The first of kBackButtons that the active scene shows, or none.
ObjectRef backButton(const World& world);

// The button that Ctrl+Z and Backspace press: the game screen's Undo.
inline constexpr const char* kUndoButton = "Undo";
// The Undo button when the active scene shows it and a tap on it would reach it (no card over
// it), or none.
ObjectRef undoButton(const World& world);

}  // namespace tg
