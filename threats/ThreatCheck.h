#pragma once

#include <vector>

#include "board/Board.h"
#include "platform/Task.h"

namespace tg {

// Lights the points of the goats that a free tiger could capture on its next move, one tiger a
// frame, and puts the lights out when a move is accepted.
class ThreatCheck : public ComponentOf<ThreatCheck> {
 public:
  static std::vector<ObjectRef> theats;
  static Ref<ThreatCheck> threatCheck;
  static void ResetStatics();

  void Start() override;
  // The timed task of one check over these tigers.
  Task StartCheckingThereats(std::vector<ObjectRef> Tigers, Grid GridMatrix);
  void CheckThreat(ObjectRef Selected, const Grid& GridMatrix);
  void LightenUpThreats();
  // Puts out every light, and stops a check that is still running so it cannot light them again.
  void DimmedUpThreats();
};

}  // namespace tg
