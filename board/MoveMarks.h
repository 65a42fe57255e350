#pragma once

// The marks of a selected goat's moves: one on every point that the goat may step to now, by the
// same rule that accepts the move. They are drawn over the board and are nothing else: no tag, no
// button, no trigger area, so the rules, the taps and the overlap detection never meet them. They
// follow the selection at every frame, and go with an accepted move, which leaves the goat no
// destination.

#include <array>
#include <cstddef>
#include <span>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace tg {

class MoveMarks : public ComponentOf<MoveMarks> {
 public:
  // A point has at most eight line neighbours.
  static constexpr size_t kMost = 8;

  // The mark objects, hidden until they are needed.
  std::array<ObjectRef, kMost> Marks{};

  // The one of the game scene, once started.
  static Ref<MoveMarks> marks;
  // A goat's destinations were listed: the step, quiet while it had nothing to mark, looks again.
  static void goatChosen();

  void Start() override;
  // Puts the marks on the chosen goat's destinations. With none listed and every mark hidden it
  // goes quiet until something is shown or hidden, the game's state changes or a goat is chosen.
  void Update() override;
  // The points marked now, in the order of the goat's destinations.
  std::span<const ObjectRef> marked() const { return {at_.data(), count_}; }

 private:
  // Finds the points to mark and puts the marks on them.
  [[gnu::noinline]] void mark();

  std::array<ObjectRef, kMost> at_{};
  size_t count_ = 0;
  // The world's count of shown changes when the last frame with no move left every mark hidden.
  uint64_t allHiddenAt_ = 0;
};

}  // namespace tg
