#include "board/MoveUnderway.h"

#include <cmath>

#include "board/TransitionsOnGrids.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace tg {

namespace {

bool same(TaskHandle a, TaskHandle b) {
  return a.world() == b.world() && a.index() == b.index() && a.generation() == b.generation();
}

}  // namespace

Ref<MoveUnderway> MoveUnderway::underway;

void MoveUnderway::moveBegun() {
  if (MoveUnderway* m = underway.get()) m->wakeStep();
}

void MoveUnderway::Start() {
  underway = gameObject().ref();
  if (GameObject* shade = Shade.get()) shade->SetActive(false);
}

bool MoveUnderway::showing() const {
  const GameObject* shade = Shade.get();
  return shade && shade->activeSelf();
}

void MoveUnderway::Update() {
  // Only a move that begins from here on changes what this step sees.
  restStep();
  const TransitionsOnGrids* moves = TransitionsOnGrids::transitions.get();
  if (!moves || same(moves->_GlobalHolder, move_) || !world().taskRunning(moves->_GlobalHolder))
    return;
  move_ = moves->_GlobalHolder;
  world().stopTask(follower_);
  follower_ = world().startTask(gameObject().ref(), follow(move_));
}

Task MoveUnderway::follow(TaskHandle move) {
  // Until the switch, the side that moved is still the side to move: its indicator is the lit one.
  const GameObject* lit = (TransitionsOnGrids::TurnFor == "Tiger" ? TigerTurn : GoatTurn).get();
  GameObject* shade = Shade.get();
  if (!shade || !lit) co_return;
  shade->setPosition(lit->position());
  shade->SetActive(true);
  const double from = world().time();
  Image* image = shadeImage_.get(Shade, world());
  while (world().taskRunning(move)) {
    // The shade may have gone with its scene: it is looked up again once anything was shown,
    // hidden, created or destroyed, or the reference names another object.
    if (!shadeImage_.fresh(Shade, world())) {
      shade = Shade.get();
      if (!shade) break;
      image = shadeImage_.get(Shade, world());
    }
    if (image) {
      // The sine of a float is plenty for an opacity, and costs a fraction of a double's.
      const double phase = 2 * 3.14159265358979 * kPulseHz * (world().time() - from);
      image->tint.a = kDim + kSwing * std::sin(static_cast<float>(phase));
    }
    co_await NextFrame{};
  }
  if (!shadeImage_.fresh(Shade, world())) shade = Shade.get();
  if (shade) shade->SetActive(false);
}

}  // namespace tg
