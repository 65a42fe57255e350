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

// A sine followed along a phase that grows from zero by a step a frame. While the frames last
// alike, each step turns the last sine and cosine by the one step's, kept from the last time,
// where the library's sine of the whole phase cost a good share of a frame of a move; a step of
// another length is worked out afresh. Over a move's course the two drift apart by less than a
// millionth.
class SineFollower {
 public:
  // The sine of `phase`, given in the order the frames come.
  double at(double phase) {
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

 private:
  double phase_ = 0, sin_ = 0, cos_ = 1;
  double step_ = 0, stepSin_ = 0, stepCos_ = 1;
};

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
  SineFollower pulse;
  while (world().taskRunning(move)) {
    // The shade may have gone with its scene: it is looked up again once anything was shown,
    // hidden, created or destroyed, or the reference names another object.
    if (!shadeImage_.fresh(Shade, world())) {
      shade = Shade.get();
      if (!shade) break;
      image = shadeImage_.get(Shade, world());
    }
    if (image) {
      const double phase = 2 * 3.14159265358979 * kPulseHz * (world().time() - from);
      image->tint.a = kDim + kSwing * static_cast<float>(pulse.at(phase));
    }
    co_await NextFrame{};
  }
  if (!shadeImage_.fresh(Shade, world())) shade = Shade.get();
  if (shade) shade->SetActive(false);
}

}  // namespace tg
