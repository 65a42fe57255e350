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

inline double MoveUnderway::SineFollower::at(double phase) {
  const double step = phase - phase_;
  // The clock adds each frame's length to a sum, so like frames differ in the last places.
  if (!(std::abs(step - step_) < 1e-9)) {
    step_ = step;
    stepSin_ = std::sin(step);
    stepCos_ = std::cos(step);
  }
  const double s = sin_ * stepCos_ + cos_ * stepSin_;
  cos_ = cos_ * stepCos_ - sin_ * stepSin_;
  sin_ = s;
  phase_ = phase;
  return s;
}

Ref<MoveUnderway> MoveUnderway::underway;

void MoveUnderway::moveBegun() {
  if (MoveUnderway* m = underway.get()) {
    m->begun_ = true;
    m->wakeStep();
  }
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
  if (begun_) {
    begun_ = false;
    const TransitionsOnGrids* moves = TransitionsOnGrids::transitions.get();
    if (moves && !same(moves->_GlobalHolder, move_) && world().taskRunning(moves->_GlobalHolder))
      follow(moves->_GlobalHolder, moves->courseEndsAt());
  }
  if (!up_) {
    // Only a move that begins from here on changes what this step sees.
    restStep();
    return;
  }
  // A move cut short before its switch takes the shade with it.
  if (!world().taskRunning(move_)) {
    takeDown();
    return;
  }
  pulse();
}

void MoveUnderway::follow(TaskHandle move, double switchAt) {
  move_ = move;
  world().stopTask(down_);
  up_ = false;
  // Until the switch, the side that moved is still the side to move: its indicator is the lit one.
  const GameObject* lit = (TransitionsOnGrids::TurnFor == "Tiger" ? TigerTurn : GoatTurn).get();
  GameObject* shade = Shade.get();
  if (!shade || !lit) return;
  shade->setPosition(lit->position());
  shade->SetActive(true);
  up_ = true;
  from_ = world().time();
  pulse_ = {};
  down_ = world().startTask(gameObject().ref(), downAtSwitch(switchAt));
}

void MoveUnderway::pulse() {
  // The shade is looked up again once anything was shown, hidden, created or destroyed, or the
  // reference names another object.
  if (Image* image = shadeImage_.get(Shade, world())) {
    const double phase = 2 * 3.14159265358979 * kPulseHz * (world().time() - from_);
    image->tint.a = kDim + kSwing * static_cast<float>(pulse_.at(phase));
  }
}

void MoveUnderway::takeDown() {
  up_ = false;
  world().stopTask(down_);
  if (GameObject* shade = Shade.get()) shade->SetActive(false);
  restStep();
}

Task MoveUnderway::downAtSwitch(double switchAt) {
  co_await WaitUntil{switchAt};
  up_ = false;
  if (GameObject* shade = Shade.get()) shade->SetActive(false);
}

}  // namespace tg
