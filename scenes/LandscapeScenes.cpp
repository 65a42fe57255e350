// Where the menu's and the game's objects are drawn on a screen wider than tall. The builders lay
// the scenes out in portrait; this gives each group its landscape place, found by name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/World.h"
#include "scenes/Builders.h"
#include "scenes/LandscapeLayout.h"

namespace tg {

namespace {

using namespace landscape;

// The scene's objects by name, found in one walk: a name stands for the first object of that
// name in creation order that is not a template, as the world's search by name finds it. The
// places only add components, so what the walk found stays true while they are given.
class Names {
 public:
  explicit Names(World& world) {
    const std::vector<ObjectRef> objects = world.allObjects();
    // At least twice the objects, so that a search ends at an empty slot soon.
    while (mask_ + 1 < 2 * objects.size()) mask_ = 2 * mask_ + 1;
    slots_.resize(mask_ + 1);
    for (ObjectRef r : objects) {
      GameObject* o = r.get();
      if (!o) continue;
      const std::string_view name = o->name;
      size_t i = slotOf(name);
      while (slots_[i].object && slots_[i].name != name) i = (i + 1) & mask_;
      if (!slots_[i].object) slots_[i] = {name, o};
    }
  }
  GameObject* find(std::string_view name) const {
    for (size_t i = slotOf(name); slots_[i].object; i = (i + 1) & mask_)
      if (slots_[i].name == name) return slots_[i].object;
    return nullptr;
  }

 private:
  struct Slot {
    std::string_view name;
    GameObject* object = nullptr;
  };
  size_t slotOf(std::string_view name) const {
    const size_t hash = std::hash<std::string_view>{}(name);
    return hash & mask_;
  }
  size_t mask_ = 63;
  std::vector<Slot> slots_;
};

void place(const Names& names, std::string_view name, const LandscapePlace& where) {
  if (GameObject* o = names.find(name)) o->add<LandscapePlace>(where);
}

// A portrait point of a scene object's, for the places that keep it where it is.
Vec2 at(const Names& names, std::string_view name) {
  const GameObject* o = names.find(name);
  return o ? o->position() : Vec2{};
}

// A text or button moved to `to`, keeping its size.
void move(const Names& names, std::string_view name, Vec2 to) {
  place(names, name, moved(at(names, name), to));
}

// A panel that slides its card in: the dimmed screen over the whole screen, the card at `card`.
void slidingPanel(const Names& names, const std::string& name, const LandscapePlace& card) {
  place(names, name + "Shade", fullScreen());
  place(names, name + "Card", card);
}

void rulesCard(const Names& names) {
  slidingPanel(names, "RulesPanel", kWideCard);
  move(names, "RulesTitle", {kLeftColumn, 150});
  move(names, "RulesRule", {kLeftColumn, 225});
  move(names, "RulesMoves", {kLeftColumn, 420});
  move(names, "RulesGoal", {kLeftColumn, 690});
  move(names, "RulesCaptureDrawing", {1170, 320});
  move(names, "RulesTrapDrawing", {1630, 320});
  move(names, "RulesCapture", {1170, 580});
  move(names, "RulesTrap", {1630, 580});
  move(names, "RulesHome", kCardHome);
}

void creditsCard(const Names& names) {
  slidingPanel(names, "ContributionPanel", kWideCard);
  move(names, "ContributionTitle", {kLeftColumn, 150});
  move(names, "ContributionRule", {kLeftColumn, 225});
  move(names, "ContributionMakers", {kLeftColumn, 400});
  move(names, "ContributionLicence", {kLeftColumn, 580});
  move(names, "ContributionThanks", {kLeftColumn, 720});
  move(names, "ContributionBuiltWith", {kRightColumn, 330});
  move(names, "ContributionLibraries", {kRightColumn, 500});
  move(names, "ContributionHome", kCardHome);
}

void soundCard(const Names& names) {
  slidingPanel(names, "SoundPanel", kSoundCard);
}

// A card that asks a question over the game: the screen dimmed whole, the card in the middle.
void questionCard(const Names& names, const std::string& panel,
                  std::initializer_list<const char*> parts) {
  place(names, panel, fullScreen());
  for (const char* part : parts) place(names, part, kQuestionCard);
}

void gameOverCard(const Names& names) {
  place(names, "GameOverPanel", fullScreen("shade_wide"));
  place(names, "GameOverTitle", kGameOverTitle);
  for (const char* outcome : {"GoatsWin", "TigersWin", "Drawn"}) {
    const std::string name = outcome;
    place(names, name, sized(at(names, name), kOutcomeAt, kOutcomeSize));
    place(names, name + "Heading", kGameOverHeading);
  }
  place(names, "CurrentScore", sized(at(names, "CurrentScore"), kCurrentScoreAt, {760, 80}));
  place(names, "HighScore", sized(at(names, "HighScore"), kHighScoreAt, {760, 80}));
  place(names, "ShareCaption", sized(at(names, "ShareCaption"), kShareCaptionAt, {760, 60}));
  move(names, "ShareTwitter", kShareTwitterAt);
  move(names, "ShareFacebook", kShareFacebookAt);
  move(names, "PlayAgain", kPlayAgainAt);
}

}  // namespace

void placeMenuLandscape(World& world) {
  const Names names(world);
  place(names, "Background", fullScreen("menu_bg_wide"));
  place(names, "Title", kTitle);
  place(names, "MenuScreen", kMenuButtons);
  place(names, "Sound", kMenuSound);
  place(names, "TigerSelectionScreen", kTigerCounts);
  place(names, "LevelCaption", kLevels);
  for (const char* level : {"LevelBeginner", "LevelClassic", "LevelStrong", "LevelMaster"})
    place(names, level, kLevels);
  rulesCard(names);
  creditsCard(names);
  soundCard(names);
  place(names, "Notice", kMenuNotice);
}

void placeGameLandscape(World& world) {
  const Names names(world);
  place(names, "Background", fullScreen("table_wide"));
  for (const char* part :
       {"Board", "ConnectedCellsParent", "MoveMarks", "GamePanel", "HintGoat", "HintPoint"})
    place(names, part, kBoard);
  place(names, "Back", kBack);
  place(names, "Restart", kRestart);
  place(names, "Sound", kGameSound);
  place(names, "HighScoreSmall", kHighest);
  for (const char* count : {"GoatsLeft", "GoatsLeftCaption", "Moves", "MovesCaption"})
    place(names, count, kCounts);
  for (const char* record : {"Attempts", "Wins", "WinPercentage", "AverageMoves", "FewestMoves"}) {
    place(names, record, kRecord);
    place(names, std::string(record) + "Caption", kRecord);
  }
  for (const char* turn : {"GoatTurn", "TigerTurn", "MoveUnderway", "TigerLevel"})
    place(names, turn, kTurns);
  for (const char* score : {"pointsCaption", "points", "Hint"}) place(names, score, kScoreRow);
  place(names, "Undo", kUndo);
  gameOverCard(names);
  questionCard(names, "DrawOffer",
               {"DrawOfferCard", "DrawOfferQuestion", "AcceptDraw", "DeclineDraw"});
  questionCard(names, "LeaveCard",
               {"LeaveCardBack", "LeaveQuestion", "LeaveWarning", "LeaveGame", "StayInGame"});
  soundCard(names);
  place(names, "Notice", kGameNotice);
}

}  // namespace tg
