#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Task.h"
#include "platform/Widgets.h"

namespace tg {

class AudioHolders;

// The scene flow of every scene: splash to menu, menu to game and back, the menu's panels, and
// the values that outlive a scene (the tiger count and the player's statistics).
class ScreenFlowHandler : public ComponentOf<ScreenFlowHandler> {
 public:
  ObjectRef MenuScreen;
  ObjectRef TigerSelectionScreen;
  ObjectRef GameOverScreen;
  // The sound panel with the two volume sliders.
  ObjectRef Panel;
  // The contribution and rules panels: their flag "Play" opens (true) and closes (false) them.
  Ref<Animator> Contri;
  Ref<Animator> Rules;
  std::array<std::string, 5> TigerChangeSprites{};
  // [0] the music volume, [1] the effects volume.
  std::array<Ref<Slider>, 2> Music_Sfx{};
  ObjectRef TigerObjPrev;
  std::string TigerObjPrevSpite;

  static int32_t TigersAmount;
  static bool refresh;
  static Ref<ScreenFlowHandler> ScreenFlow;
  static Ref<AudioHolders> audHolder;
  // The player's statistics.
  static int32_t winAmt, AttemptAmt, WinPercentage, HighScore, minMoves, avgMoves, Points;
  static std::vector<int32_t> AvgMovesCalc;
  static void ResetStatics();

  void Start() override;
  Task GoFromSplash();

  void OnStartSelect();
  void TigerSelectionProcess(ObjectRef obj);
  void GotoMainGame();
  void BackFromMainGame();
  void OnPlayAgain();
  // Restart from the game screen: saves, and the menu opens on the tiger choice.
  void onRefresh();
  void OnGameOver();
  void OnExit();
  void OnQuitFromApp();
  void OpenOrCloseSoundPAnel();
  void OnContributionSelect();
  void OnRemoveRulesSelect();
  // "Tiger" goes back from the tiger choice to the main menu, "Contri" and "Rules" close those
  // panels; any other value only clicks.
  void OnHomeSelect(const std::string& which);
  void ShowAnAlert(ObjectRef obj);
  void CloseAnPanel(ObjectRef obj);
  // The maker's pages, in the system's browser.
  void GotoFb();
  void GotoTw();

 private:
  // The game driver's save on leaving the game scene; nothing without a game driver.
  void saveRecord();
  void clickSound();
};

}  // namespace tg
