#pragma once

#include "platform/Types.h"

namespace tg::layout {

// The portrait reference screen.
constexpr float kScreenW = 1080;
constexpr float kScreenH = 1920;

// The board: 5 x 5 points, row 0 at the top.
constexpr float kBoardStep = 200;
constexpr float kBoardLeft = 140;  // centre of column 0
constexpr float kBoardTop = 620;   // centre of row 0
constexpr float kPointSize = 170;  // tap target of a point
constexpr float kPieceSize = 150;
// Capture areas: a tiger's trigger meets a goat only when it passes over the goat's own point.
// Their sum stays well below the distance from a point to a line that passes a neighbour
// (0.7 of a step).
constexpr float kTigerReach = 40;
constexpr float kGoatReach = 40;

constexpr Vec2 pointPosition(int row, int col) {
  return {kBoardLeft + kBoardStep * static_cast<float>(col),
          kBoardTop + kBoardStep * static_cast<float>(row)};
}

constexpr float kButtonH = 140;

// The main menu, centres of its buttons.
constexpr Vec2 kStartAt{kScreenW / 2, 800};
constexpr Vec2 kRulesAt{kScreenW / 2, 970};
constexpr Vec2 kContributionAt{kScreenW / 2, 1140};
constexpr Vec2 kFacebookAt{310, 1310};
constexpr Vec2 kTwitterAt{770, 1310};
constexpr Vec2 kQuitAt{kScreenW / 2, 1480};
// The sound button sits in the top right corner of both scenes; the game's back and restart
// buttons stand in the top left one.
constexpr Vec2 kSoundAt{970, 110};
constexpr Vec2 kRestartAt{280, 110};
// The best score between the restart and sound buttons: a score too long for one line wraps
// inside the buttons' band, never onto them.
constexpr Vec2 kHighestAt{625, 110};
constexpr Vec2 kHighestSize{500, kButtonH};
// The goats' hint, at the foot of the game screen, right of the score.
constexpr Vec2 kHintAt{920, 1820};
constexpr Vec2 kScoreCaptionAt{400, 1820};
constexpr Vec2 kScoreAt{610, 1820};
constexpr Vec2 kScoreSize{300, 60};  // the widest score, ten digits, on one line
// The box of the record's numbers, drawn in the game's table picture, ends here.
constexpr float kRecordBoxBottom = 1772;
// Taking a move back, at the foot's left, as far in as the hint on the right: below the record's
// box, left of the score's caption, a finger tall.
constexpr Vec2 kUndoSize{160, 120};
constexpr Vec2 kUndoAt{160, kRecordBoxBottom + 10 + kUndoSize.y / 2};

// The tiger choice: the tigers' level in a row of four under its caption, then the question
// and the button for n tigers, and the way back. All of it stays clear of the grazing goats and the
// leaves at the foot of the menu's picture.
constexpr Vec2 kLevelCaptionAt{kScreenW / 2, 520};
constexpr Vec2 kLevelButtonSize{240, 120};
constexpr Vec2 levelButtonAt(int i) {
  return {165 + 250 * static_cast<float>(i), 625};
}
constexpr Vec2 kChooseTigersAt{kScreenW / 2, 770};
constexpr Vec2 tigerButtonAt(int n) {
  return {kScreenW / 2, 880 + 145 * static_cast<float>(n - 1)};
}
constexpr Vec2 kTigerHomeAt{kScreenW / 2, 1630};
constexpr Vec2 kTigerHomeSize{260, 130};

// The rules and contribution cards, and their back buttons.
constexpr Vec2 kCardAt{kScreenW / 2, 960};
constexpr Vec2 kCardSize{960, 1560};
constexpr Vec2 kCardHomeAt{kScreenW / 2, 1610};

// The sound card: its sliders, and below them the row of the speeds.
constexpr Vec2 kSoundCardAt{kScreenW / 2, 1070};
constexpr Vec2 kSoundCardSize{940, 1000};
constexpr float kSliderW = 700;
constexpr Vec2 kMusicSliderAt{kScreenW / 2, 860};
constexpr Vec2 kSfxSliderAt{kScreenW / 2, 1080};
constexpr Vec2 kSpeedCaptionAt{kScreenW / 2, 1195};
constexpr Vec2 kSpeedButtonSize{340, 130};
// The speed buttons, Normal first, side by side.
constexpr Vec2 speedButtonAt(int i) {
  return {kScreenW / 2 + (i == 0 ? -190.0f : 190.0f), 1295};
}
constexpr Vec2 kSoundCloseAt{kScreenW / 2, 1460};

// The game-over card: its caption, and below it the heading of the outcome.
constexpr Vec2 kGameOverCaptionAt{kScreenW / 2, 470};
constexpr Vec2 kGameOverHeadingAt{kScreenW / 2, 558};
constexpr Vec2 kShareSize{390, 130};
constexpr Vec2 kShareTwitterAt{325, 1250};
constexpr Vec2 kShareFacebookAt{755, 1250};
constexpr Vec2 kPlayAgainAt{kScreenW / 2, 1420};

// The card that asks before an unfinished game is left: its question and its two buttons. The
// question of a kept game as the screen opens stands in the same places.
constexpr Vec2 kLeaveCardAt{kScreenW / 2, 1000};
constexpr Vec2 kLeaveCardSize{900, 460};
constexpr Vec2 kLeaveQuestionAt{kScreenW / 2, 870};
constexpr Vec2 kLeaveWarningAt{kScreenW / 2, 955};
constexpr Vec2 kLeaveButtonSize{380, kButtonH};
constexpr Vec2 kLeaveGameAt{310, 1110};
constexpr Vec2 kStayInGameAt{770, 1110};

// The record's notice: below the board in the game, below the menu's buttons.
constexpr Vec2 kGameNoticeAt{kScreenW / 2, 1545};
constexpr Vec2 kMenuNoticeAt{kScreenW / 2, 1800};
constexpr Vec2 kNoticeSize{1000, 70};

}  // namespace tg::layout
