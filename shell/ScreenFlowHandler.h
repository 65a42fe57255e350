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
  ObjectRef Panel;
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
  void OnHomeSelect(const std::string& which);
  void OnQuitFromApp();

 private:
  void saveRecord();
  void clickSound();
};

}  // namespace tg
