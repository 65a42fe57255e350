#include "board/DetectGoat.h"

#include "audio/AudioHolders.h"
#include "board/GetConnectedCells.h"
#include "platform/World.h"
#include "shell/ScreenFlowHandler.h"

namespace tg {

void DetectGoat::OnTriggerEnter(GameObject& other) {
  if (other.tag != "Goat") return;
  world().log("Goat detected");
  CollidedObjects.push_back(other.ref());
}

void DetectGoat::Update() {
  if (CollidedObjects.empty()) return;
  // Every goat of a jumped stack is reported; the one on top is first, and only it is taken.
  ObjectRef first = CollidedObjects.front();
  CollidedObjects.clear();
  GoatGetKilled(first);
}

void DetectGoat::GoatGetKilled(ObjectRef obj) {
  GameObject* goat = obj.get();
  if (!goat) return;
  if (Adjacents* cell = cellOf(currentCellOf(obj))) cell->GoatCount -= 1;
  if (Image* image = goat->get<Image>()) image->sprite = GoatKilled;
  world().destroy(obj, 1.0);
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
