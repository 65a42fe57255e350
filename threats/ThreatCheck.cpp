/*
 * Collects the points where a tiger could capture next and switches their lights through one
 * shared static list. The timed task empties the list, then adds one tiger's capture lines per
 * frame and relights what it has so far. Dimming stops that task and walks the same list, so the
 * list must still hold the lit points at that moment.
 */
#include "threats/ThreatCheck.h"

#include <string>

#include "ai/TwoCellLines.h"
#include "board/GetConnectedCells.h"
#include "platform/World.h"

namespace tg {

std::vector<ObjectRef> ThreatCheck::theats;
Ref<ThreatCheck> ThreatCheck::threatCheck;

void ThreatCheck::ResetStatics() {
  theats.clear();
  threatCheck = {};
}

void ThreatCheck::Start() {
  threatCheck = gameObject().ref();
}

// Both arguments are taken by value because the task outlives the call: a reference could dangle
// once it pauses between tigers.
Task ThreatCheck::StartCheckingThereats(std::vector<ObjectRef> Tigers, Grid GridMatrix) {
  // This forgets the points but leaves their lights as they are, so dim them before a new check
  // starts.
  theats.clear();
  for (size_t i = 0; i < Tigers.size(); ++i) {
    CheckThreat(Tigers[i], GridMatrix);
    co_await NextFrame{};
  }
}

void ThreatCheck::CheckThreat(ObjectRef Selected, const Grid& GridMatrix) {
  using D = Direction;
  static const std::string kChecking = "Checking threats";  // made once: too long to be kept inline
  world().log(kChecking);
  const TwoCellLines lines = FindTwoCellLines(currentCellOf(Selected), GridMatrix);
  for (Direction d :
       {D::DiagonalTopLeft, D::DiagonalBottomLeft, D::DiagonalBottomRight, D::DiagonalTopRight,
        D::VerticalTop, D::VerticalBottom, D::HorizontalLeft, D::HorizontalRight})
    if (IsCaptureLine(lines[d])) theats.push_back(lines[d].slots[0]);
  // Sets the whole list again, earlier tigers' points included; a goat threatened by two tigers is
  // listed twice, which does no harm.
  LightenUpThreats();
}

namespace {
void showAll(bool on) {
  for (ObjectRef point : ThreatCheck::theats)
    if (GameObject* p = point.get())
      if (Animator* a = p->get<Animator>()) a->SetBool("Show", on);
}
}  // namespace

void ThreatCheck::LightenUpThreats() {
  showAll(true);
}

void ThreatCheck::DimmedUpThreats() {
  // A check still running would light its points again during the tigers' turn.
  if (GetConnectedCells* board = GetConnectedCells::getConnected.get()) {
    world().stopTask(board->threat);
    board->threat = {};
  }
  showAll(false);
}

}  // namespace tg
