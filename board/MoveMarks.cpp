#include "board/MoveMarks.h"

#include "board/GetConnectedCells.h"
#include "board/TransitionsOnGrids.h"
#include "platform/World.h"

namespace tg {

Ref<MoveMarks> MoveMarks::marks;

void MoveMarks::goatChosen() {
  if (MoveMarks* m = marks.get()) m->stirStep();
}

void MoveMarks::Start() {
  marks = gameObject().ref();
  for (ObjectRef mark : Marks)
    if (GameObject* m = mark.get()) m->SetActive(false);
}

void MoveMarks::Update() {
  // Most frames have no goat selected, and the marks are hidden since.
  if (GetConnectedCells::TempGoatCells.empty() && allHiddenAt_ == world().shownChanges()) {
    count_ = 0;
    restUntilChange();
    return;
  }
  mark();
}

void MoveMarks::mark() {
  // Runs every frame of the goats' turn: fixed arrays, nothing allocated.
  size_t n = 0;
  const std::vector<ObjectRef>& open = GetConnectedCells::TempGoatCells;
  if (const TransitionsOnGrids* moves =
          open.empty() ? nullptr : TransitionsOnGrids::transitions.get())
    for (ObjectRef point : open)
      if (n < kMost && moves->GoatMayMoveTo(point)) at_[n++] = point;
  count_ = n;
  // With nothing to mark, marks hidden since by nothing shown or hidden stay as they are.
  const uint64_t shown = world().shownChanges();
  if (n == 0 && allHiddenAt_ == shown) return;
  for (size_t i = 0; i < kMost; ++i) {
    GameObject* mark = Marks[i].get();
    if (!mark) continue;
    const GameObject* point = i < n ? at_[i].get() : nullptr;
    if (point) mark->setPosition(point->position());
    if (mark->activeSelf() != (point != nullptr)) mark->SetActive(point != nullptr);
  }
  allHiddenAt_ = n == 0 ? world().shownChanges() : 0;
}

}  // namespace tg
