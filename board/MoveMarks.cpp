#include "board/MoveMarks.h"

#include "board/GetConnectedCells.h"
#include "board/TransitionsOnGrids.h"

namespace tg {

void MoveMarks::Start() {
  for (ObjectRef mark : Marks)
    if (GameObject* m = mark.get()) m->SetActive(false);
}

void MoveMarks::Update() {
  // Runs every frame of the goats' turn: fixed arrays, nothing allocated.
  size_t n = 0;
  if (const TransitionsOnGrids* moves = TransitionsOnGrids::transitions.get())
    for (ObjectRef point : GetConnectedCells::TempGoatCells)
      if (n < kMost && moves->GoatMayMoveTo(point)) at_[n++] = point;
  count_ = n;
  for (size_t i = 0; i < kMost; ++i) {
    GameObject* mark = Marks[i].get();
    if (!mark) continue;
    const GameObject* point = i < n ? at_[i].get() : nullptr;
    if (point) mark->setPosition(point->position());
    if (mark->activeSelf() != (point != nullptr)) mark->SetActive(point != nullptr);
  }
}

}  // namespace tg
