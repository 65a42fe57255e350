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

inline bool MoveUnderway::SineFollower::sameStep(double phase) const {
  // The clock adds each frame's length to a sum, so like frames differ in the last places.
  return std::abs((phase - phase_) - step_) < 1e-9;
}

inline double MoveUnderway::SineFollower::turn(double phase) {
  const double s = sin_ * stepCos_ + cos_ * stepSin_;
  cos_ = cos_ * stepCos_ - sin_ * stepSin_;
  sin_ = s;
  phase_ = phase;
  return s;
}

inline double MoveUnderway::SineFollower::at(double phase) {
  if (!sameStep(phase)) {
    step_ = phase - phase_;
    stepSin_ = std::sin(step_);
    stepCos_ = std::cos(step_);
  }
  return turn(phase);
}

Ref<MoveUnderway> MoveUnderway::underway;

void MoveUnderway::moveBegun() {
  if (MoveUnderway* m = underway.get()) {
    m->course_ |= kBegun;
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
  // Nearly every frame of a move's course: the shade is up, no other move has begun, no task has
  // ended since the move was last seen running, the shade's Image is the one kept and the frame as
  // long as the last. It calls nothing, so it keeps nothing on the stack; any other frame goes the
  // long way, out of line.
  if (course_ == kUp) [[likely]] {
    World& w = world();
    if (w.scheduler().ends() != endsSeen_ || !shadeImage_.fresh(Shade, w)) [[unlikely]]
      return courseFrame(w);
    Image* image = shadeImage_.kept();
    if (!image) return;
    const double phase = pulsePhase(w);
    if (!pulse_.sameStep(phase)) [[unlikely]]
      return pulse(w);
    image->tint.a = shadeAlpha(pulse_.turn(phase));
    return;
  }
  notice();
}

void MoveUnderway::courseFrame(World& w) {
  // A move cut short before its switch takes the shade with it.
  if (!w.taskRunning(move_)) return takeDown();
  endsSeen_ = w.scheduler().ends();
  pulse(w);
}

void MoveUnderway::notice() {
  if (course_ & kBegun) {
    course_ &= ~kBegun;
    const TransitionsOnGrids* moves = TransitionsOnGrids::transitions.get();
    if (moves && !same(moves->_GlobalHolder, move_) && world().taskRunning(moves->_GlobalHolder))
      follow(moves->_GlobalHolder, moves->courseEndsAt());
  }
  if (!(course_ & kUp)) {
    // Only a move that begins from here on changes what this step sees.
    restStep();
    return;
  }
  courseFrame(world());
}

void MoveUnderway::follow(TaskHandle move, double switchAt) {
  move_ = move;
  endsSeen_ = kNotSeen;
  world().stopTask(down_);
  course_ &= ~kUp;
  // Until the switch, the side that moved is still the side to move: its indicator is the lit one.
  const GameObject* lit = (TransitionsOnGrids::TurnFor == "Tiger" ? TigerTurn : GoatTurn).get();
  GameObject* shade = Shade.get();
  if (!shade || !lit) return;
  shade->setPosition(lit->position());
  shade->SetActive(true);
  course_ |= kUp;
  from_ = world().time();
  pulse_ = {};
  down_ = world().startTask(gameObject().ref(), downAtSwitch(switchAt));
}

inline double MoveUnderway::pulsePhase(const World& w) const {
  return 2 * 3.14159265358979 * kPulseHz * (w.time() - from_);
}

inline float MoveUnderway::shadeAlpha(double sine) {
  return kDim + kSwing * static_cast<float>(sine);
}

void MoveUnderway::pulse(const World& w) {
  // The shade is looked up again once anything was shown, hidden, created or destroyed, or the
  // reference names another object.
  if (Image* image = shadeImage_.get(Shade, w))
    image->tint.a = shadeAlpha(pulse_.at(pulsePhase(w)));
}

void MoveUnderway::takeDown() {
  course_ &= ~kUp;
  world().stopTask(down_);
  if (GameObject* shade = Shade.get()) shade->SetActive(false);
  restStep();
}

Task MoveUnderway::downAtSwitch(double switchAt) {
  co_await WaitUntil{switchAt};
  course_ &= ~kUp;
  if (GameObject* shade = Shade.get()) shade->SetActive(false);
}

}  // namespace tg
