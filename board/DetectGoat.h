#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace tg {

// The capture detector of a tiger: a goat whose area the tiger's trigger passes over is taken.
class DetectGoat : public ComponentOf<DetectGoat> {
 public:
  std::string GoatKilled = "goat_killed";
  std::vector<ObjectRef> CollidedObjects;

  void OnTriggerEnter(GameObject& other) override;
  // Takes the first goat reported since the last step; one jump takes one goat. The step rests
  // while no goat is reported, and a report wakes it.
  void Update() override;
  void GoatGetKilled(ObjectRef obj);

 private:
  // How long a taken goat shows before it goes: a second at Normal speed, half at Fast.
  double shownTakenFor() const;
};

}  // namespace tg
