#include "board/DetectGoat.h"

#include <algorithm>

#include "audio/AudioHolders.h"
#include "board/GetConnectedCells.h"
#include "board/TransitionsOnGrids.h"
#include "platform/World.h"
#include "shell/ScreenFlowHandler.h"

namespace tg {

void DetectGoat::OnTriggerEnter(GameObject& other) {
  if (other.tag != "Goat") return;
  world().log("Goat detected");
  CollidedObjects.push_back(other.ref());
  wakeStep();
}

void DetectGoat::Update() {
  // Nothing to take until a goat is reported, and a report wakes the step.
  restStep();
  if (CollidedObjects.empty()) return;
  // Every goat of a jumped stack is reported; the one on top is first, and only it is taken.
  ObjectRef first = CollidedObjects.front();
  CollidedObjects.clear();
  GoatGetKilled(first);
}

double DetectGoat::shownTakenFor() const {
  const TransitionsOnGrids* move = TransitionsOnGrids::transitions.get();
  if (!move) return 1.0;
  // The end-of-move checks count the goats, so a taken goat must be gone a frame before they
  // run: a Fast course at a low frame rate leaves less than its second after the jump.
  const double left = move->courseEndsAt() - world().time() - world().deltaTime();
  return std::min(1.0 / move->coursePace(), std::max(0.0, left));
}

void DetectGoat::GoatGetKilled(ObjectRef obj) {
  GameObject* goat = obj.get();
  if (!goat) return;
  if (Adjacents* cell = cellOf(currentCellOf(obj))) cell->GoatCount -= 1;
  if (Image* image = goat->get<Image>()) image->sprite = GoatKilled;
  world().destroy(obj, shownTakenFor());
  // The goat's cry and the tiger's pounce start together.
  if (AudioHolders* audio = ScreenFlowHandler::audHolder.get()) {
    audio->Vera();
    audio->Halum();
  }
  world().log("Goat Killed");
  if (GetConnectedCells* board = GetConnectedCells::getConnected.get();
      board && !board->Informations.empty()) {
    if (Text* left = board->Informations[0].get())
      left->text = std::to_string(wrapAdd(readInt(left->text), -1));
  }
}

}  // namespace tg
