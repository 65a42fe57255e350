#include "platform/SceneTransition.h"

namespace tg {

bool SceneTransition::request(const std::string& scene, Color color, float speed) {
  if (running()) return false;
  phase_ = Phase::Out;
  scene_ = scene;
  color_ = color;
  speed_ = speed > 0 ? speed : 1;
  alpha_ = 0;
  return true;
}

namespace {
// Each half ends on the first frame whose time reaches its duration, not one frame later because
// of a rounding error in the sum of the steps.
constexpr double kSlack = 1e-9;
}  // namespace

std::string SceneTransition::advance(double dt) {
  double step = dt * speed_;
  if (phase_ == Phase::Out) {
    alpha_ = alpha_ + step >= 1 - kSlack ? 1 : alpha_ + step;
    if (alpha_ >= 1) {
      phase_ = Phase::In;
      return scene_;
    }
  } else if (phase_ == Phase::In) {
    alpha_ = alpha_ - step <= kSlack ? 0 : alpha_ - step;
    if (alpha_ <= 0) phase_ = Phase::Idle;
  }
  return {};
}

}  // namespace tg
