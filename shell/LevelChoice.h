#pragma once

// The row of the tigers' levels on the tiger-selection screen: the chosen level is lit, and a
// press chooses another and keeps it for the next games.

#include <array>

#include "engine/Players.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace tg {

class LevelChoice : public ComponentOf<LevelChoice> {
 public:
  // The buttons, in the order of the levels from the weakest.
  std::array<ObjectRef, 4> Buttons{};
  static constexpr const char* kNormalSprite = "count";
  static constexpr const char* kChosenSprite = "level_selected";

  void Start() override { show(); }
  void Pick(engine::TigerLevel level);

 private:
  void show();
};

}  // namespace tg
