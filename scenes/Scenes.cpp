/*
 * Ties scene names to their builders, starts the application and clears the state that its classes
 * keep in statics.
 */
#include "scenes/Scenes.h"

#include "ai/GoatHint.h"
#include "ai/LevelTigers.h"
#include "ai/TigerAI.h"
#include "ai/TigerLevels.h"
#include "board/GetConnectedCells.h"
#include "board/MoveUnderway.h"
#include "board/TransitionsOnGrids.h"
#include "platform/World.h"
#include "scenes/Builders.h"
#include "shell/ContinueCard.h"
#include "shell/DrawOffer.h"
#include "shell/GameSpeed.h"
#include "shell/GoogleAdvertise.h"
#include "shell/LeaveCard.h"
#include "shell/Notice.h"
#include "shell/ScreenFlowHandler.h"
#include "stats/RecordFiles.h"
#include "threats/ThreatCheck.h"

namespace tg {

void registerScenes(World& world) {
  world.registerScene("Splash", buildSplash);
  world.registerScene("MenuScreen", buildMenu);
  world.registerScene("GamePlayMain", buildGame);
}

// Registration comes first, since "Splash" is loaded by name; the tigers' level and the speed are
// read before any scene is built.
void bootGame(World& world) {
  registerScenes(world);
  TigerLevels::Load(world.services().persistentDataPath(),
                    [&world](const std::string& line) { world.log(line); });
  GameSpeed::Load(world.services().persistentDataPath(),
                  [&world](const std::string& line) { world.log(line); });
  world.loadSceneNow("Splash");
}

// Statics outlive a World, so a second game in one process would start with the first one's state;
// a class that gains a static needs its reset here. Call this before bootGame(), not after, or the
// loaded level and speed are lost.
void resetGameStatics() {
  GetConnectedCells::ResetStatics();
  TransitionsOnGrids::ResetStatics();
  TigerAI::ResetStatics();
  TigerLevels::ResetStatics();
  GameSpeed::ResetStatics();
  LevelTigers::levelTigers = {};
  GoatHint::goatHint = {};
  // A Ref left as it was would still name the card of the last world.
  DrawOffer::drawOffer = {};
  MoveUnderway::underway = {};
  LeaveCard::ResetStatics();
  ContinueCard::ResetStatics();
  ThreatCheck::ResetStatics();
  ScreenFlowHandler::ResetStatics();
  GoogleAdvertise::ResetStatics();
  Notice::ResetStatics();
  RecordFiles::ResetStatics();
}

}  // namespace tg
