#include "platform/SceneTransition.h"

#include <algorithm>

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

std::string SceneTransition::advance(double dt) {
  float step = static_cast<float>(dt) * speed_;
  if (phase_ == Phase::Out) {
    alpha_ = std::min(1.0f, alpha_ + step);
    if (alpha_ >= 1.0f) {
      phase_ = Phase::In;
      return scene_;
    }
  } else if (phase_ == Phase::In) {
    alpha_ = std::max(0.0f, alpha_ - step);
    if (alpha_ <= 0.0f) phase_ = Phase::Idle;
  }
  return {};
}

}  // namespace tg
