#pragma once

// The row of the speeds on the sound panel: the chosen speed is lit, and a press chooses another
// and keeps it. A move already under way ends at the speed it began with.

#include <array>

#include "platform/Component.h"
#include "platform/Object.h"
#include "shell/GameSpeed.h"

namespace tg {

class SpeedChoice : public ComponentOf<SpeedChoice> {
 public:
  // The buttons, Normal first.
  std::array<ObjectRef, 2> Buttons{};
  static constexpr const char* kNormalSprite = "count";
  static constexpr const char* kChosenSprite = "count_selected";

  // Every frame, so that a choice made elsewhere (the driver, the other scene) shows at once.
  void Update() override { show(); }
  void Pick(Speed speed);

 private:
  void show();
};

}  // namespace tg
