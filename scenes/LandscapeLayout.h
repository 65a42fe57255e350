#pragma once

#include "platform/LandscapePlace.h"
#include "scenes/Layout.h"

// Where the scenes stand on a screen wider than tall (1920 x 1080 units): each group of objects
// is moved there whole from its portrait place, so the portrait layout stays the one the scenes
// are built with.
namespace tg::landscape {

constexpr Vec2 kCentre{960, 540};
constexpr Vec2 kPortraitCentre{layout::kScreenW / 2, layout::kScreenH / 2};
// A picture over the whole screen, drawn for its shape.
inline LandscapePlace fullScreen(const char* sprite = "") {
  LandscapePlace p{kPortraitCentre, kCentre};
  p.Size = {1920, 1080};
  p.Sprite = sprite;
  return p;
}
// The same group moved and scaled: the portrait point `from` lands on `to`.
inline LandscapePlace moved(Vec2 from, Vec2 to, float scale = 1) {
  return {from, to, scale};
}
// The same, with its own drawn size on the wide screen (a text that wraps narrower there).
inline LandscapePlace sized(Vec2 from, Vec2 to, Vec2 size) {
  LandscapePlace p{from, to};
  p.Size = size;
  return p;
}

// --- the menu: the title on the left, the buttons in a column on the right ---
inline const LandscapePlace kTitle = moved({540, 380}, {540, 430});
inline const LandscapePlace kMenuButtons = moved(layout::kContributionAt, {1380, 560});
inline const LandscapePlace kMenuSound = moved(layout::kSoundAt, {1810, 110});
// The tiger choice: the level under the title, the number of tigers in the right column.
inline const LandscapePlace kLevels = moved(layout::kLevelCaptionAt, {540, 650});
inline const LandscapePlace kTigerCounts = moved(layout::kChooseTigersAt, {1380, 90});
inline const LandscapePlace kMenuNotice = moved(layout::kMenuNoticeAt, {540, 1040});

// The cards of the rules and credits: two columns on one wide card.
inline const LandscapePlace kWideCard = [] {
  LandscapePlace p{layout::kCardAt, kCentre};
  p.Size = {1800, 1000};
  p.Sprite = "card_wide";
  return p;
}();
constexpr float kLeftColumn = 520;
constexpr float kRightColumn = 1400;
constexpr Vec2 kCardHome{960, 920};
// The sound card keeps its own shape, in the middle.
inline const LandscapePlace kSoundCard = moved(layout::kSoundCardAt, kCentre);

// --- the game: the board on the left, everything else in the column on its right ---
inline const LandscapePlace kBoard = moved(layout::pointPosition(2, 2), {540, 540});
constexpr float kSide = 1500;  // the middle of the right column
inline const LandscapePlace kBack = moved({110, 110}, {1170, 90});
inline const LandscapePlace kRestart = moved(layout::kRestartAt, {1340, 90});
inline const LandscapePlace kGameSound = moved(layout::kSoundAt, {1830, 90});
inline const LandscapePlace kHighest = sized(layout::kHighestAt, {1585, 90}, {320, 140});
inline const LandscapePlace kCounts = moved({540, 250}, {kSide, 300});
inline const LandscapePlace kTurns = moved({540, 420}, {kSide, 470}, 0.9f);
inline const LandscapePlace kRecord = moved({540, 1678}, {kSide, 720}, 0.8f);
inline const LandscapePlace kScoreRow = moved({660, 1820}, {kSide, 900});
// Taking a move back, between the goats' and the moves' counts.
inline const LandscapePlace kUndo = moved(layout::kUndoAt, {kSide, 300});
inline const LandscapePlace kGameNotice = moved(layout::kGameNoticeAt, {kSide, 1010}, 0.8f);
// The cards over the board, in the middle of the screen.
inline const LandscapePlace kQuestionCard = moved(layout::kLeaveCardAt, kCentre);

// The game-over card: the outcome on the left, the scores and what comes next on the right.
constexpr Vec2 kOutcomeSize{760, 120};
inline const LandscapePlace kGameOverTitle =
    sized(layout::kGameOverCaptionAt, {kLeftColumn, 230}, {760, 60});
inline const LandscapePlace kGameOverHeading =
    sized(layout::kGameOverHeadingAt, {kLeftColumn, 340}, {760, 140});
constexpr Vec2 kOutcomeAt{kLeftColumn, 500};
constexpr Vec2 kCurrentScoreAt{kRightColumn, 230};
constexpr Vec2 kHighScoreAt{kRightColumn, 320};
constexpr Vec2 kShareCaptionAt{kRightColumn, 440};
constexpr Vec2 kShareTwitterAt{1195, 560};
constexpr Vec2 kShareFacebookAt{1605, 560};
constexpr Vec2 kPlayAgainAt{kRightColumn, 760};

}  // namespace tg::landscape
