// Where the menu's and the game's objects are drawn on a screen wider than tall. The builders lay
// the scenes out in portrait; this gives each group its landscape place, found by name.
#include <string>

#include "platform/World.h"
#include "scenes/Builders.h"
#include "scenes/LandscapeLayout.h"

namespace tg {

namespace {

using namespace landscape;

void place(World& world, const std::string& name, const LandscapePlace& where) {
  if (GameObject* o = world.findByName(name).get()) o->add<LandscapePlace>(where);
}

// A portrait point of a scene object's, for the places that keep it where it is.
Vec2 at(World& world, const std::string& name) {
  const GameObject* o = world.findByName(name).get();
  return o ? o->position() : Vec2{};
}

// A text or button moved to `to`, keeping its size.
void move(World& world, const std::string& name, Vec2 to) {
  place(world, name, moved(at(world, name), to));
}

// A panel that slides its card in: the dimmed screen over the whole screen, the card at `card`.
void slidingPanel(World& world, const std::string& name, const LandscapePlace& card) {
  place(world, name + "Shade", fullScreen());
  place(world, name + "Card", card);
}

void rulesCard(World& world) {
  slidingPanel(world, "RulesPanel", kWideCard);
  move(world, "RulesTitle", {kLeftColumn, 150});
  move(world, "RulesRule", {kLeftColumn, 225});
  move(world, "RulesMoves", {kLeftColumn, 420});
  move(world, "RulesGoal", {kLeftColumn, 690});
  move(world, "RulesCaptureDrawing", {1170, 320});
  move(world, "RulesTrapDrawing", {1630, 320});
  move(world, "RulesCapture", {1170, 580});
  move(world, "RulesTrap", {1630, 580});
  move(world, "RulesHome", kCardHome);
}

void creditsCard(World& world) {
  slidingPanel(world, "ContributionPanel", kWideCard);
  move(world, "ContributionTitle", {kLeftColumn, 150});
  move(world, "ContributionRule", {kLeftColumn, 225});
  move(world, "ContributionMakers", {kLeftColumn, 400});
  move(world, "ContributionLicence", {kLeftColumn, 580});
  move(world, "ContributionThanks", {kLeftColumn, 720});
  move(world, "ContributionBuiltWith", {kRightColumn, 330});
  move(world, "ContributionLibraries", {kRightColumn, 500});
  move(world, "ContributionHome", kCardHome);
}

void soundCard(World& world) {
  slidingPanel(world, "SoundPanel", kSoundCard);
}

// A card that asks a question over the game: the screen dimmed whole, the card in the middle.
void questionCard(World& world, const std::string& panel,
                  std::initializer_list<const char*> parts) {
  place(world, panel, fullScreen());
  for (const char* part : parts) place(world, part, kQuestionCard);
}

void gameOverCard(World& world) {
  place(world, "GameOverPanel", fullScreen("shade_wide"));
  place(world, "GameOverTitle", kGameOverTitle);
  for (const char* outcome : {"GoatsWin", "TigersWin", "Drawn"}) {
    const std::string name = outcome;
    place(world, name, sized(at(world, name), kOutcomeAt, kOutcomeSize));
    place(world, name + "Heading", kGameOverHeading);
  }
  place(world, "CurrentScore", sized(at(world, "CurrentScore"), kCurrentScoreAt, {760, 80}));
  place(world, "HighScore", sized(at(world, "HighScore"), kHighScoreAt, {760, 80}));
  place(world, "ShareCaption", sized(at(world, "ShareCaption"), kShareCaptionAt, {760, 60}));
  move(world, "ShareTwitter", kShareTwitterAt);
  move(world, "ShareFacebook", kShareFacebookAt);
  move(world, "PlayAgain", kPlayAgainAt);
}

}  // namespace

void placeMenuLandscape(World& world) {
  place(world, "Background", fullScreen("menu_bg_wide"));
  place(world, "Title", kTitle);
  place(world, "MenuScreen", kMenuButtons);
  place(world, "Sound", kMenuSound);
  place(world, "TigerSelectionScreen", kTigerCounts);
  place(world, "LevelCaption", kLevels);
  for (const char* level : {"LevelBeginner", "LevelClassic", "LevelStrong", "LevelMaster"})
    place(world, level, kLevels);
  rulesCard(world);
  creditsCard(world);
  soundCard(world);
  place(world, "Notice", kMenuNotice);
}

void placeGameLandscape(World& world) {
  place(world, "Background", fullScreen("table_wide"));
  for (const char* part :
       {"Board", "ConnectedCellsParent", "MoveMarks", "GamePanel", "HintGoat", "HintPoint"})
    place(world, part, kBoard);
  place(world, "Back", kBack);
  place(world, "Restart", kRestart);
  place(world, "Sound", kGameSound);
  place(world, "HighScoreSmall", kHighest);
  for (const char* count : {"GoatsLeft", "GoatsLeftCaption", "Moves", "MovesCaption"})
    place(world, count, kCounts);
  for (const char* record : {"Attempts", "Wins", "WinPercentage", "AverageMoves", "FewestMoves"}) {
    place(world, record, kRecord);
    place(world, std::string(record) + "Caption", kRecord);
  }
  for (const char* turn : {"GoatTurn", "TigerTurn", "MoveUnderway", "TigerLevel"})
    place(world, turn, kTurns);
  for (const char* score : {"pointsCaption", "points", "Hint"}) place(world, score, kScoreRow);
  place(world, "Undo", kUndo);
  gameOverCard(world);
  questionCard(world, "DrawOffer",
               {"DrawOfferCard", "DrawOfferQuestion", "AcceptDraw", "DeclineDraw"});
  questionCard(world, "LeaveCard",
               {"LeaveCardBack", "LeaveQuestion", "LeaveWarning", "LeaveGame", "StayInGame"});
  soundCard(world);
  place(world, "Notice", kGameNotice);
}

}  // namespace tg
