#pragma once

#include <string>

#include "platform/Types.h"

namespace tg {

// Fades the screen out to a colour, loads a scene, and fades in again. At speed factor s each half
// takes 1/s seconds. A request while a transition runs is ignored.
class SceneTransition {
 public:
  enum class Phase { Idle, Out, In };

  // Starts a fade to `scene`; false (and nothing changes) when one is running.
  bool request(const std::string& scene, Color color, float speed);
  // Advances by dt; gives the name of the scene to load when the fade-out has just ended.
  std::string advance(double dt);
  bool running() const { return phase_ != Phase::Idle; }
  Phase phase() const { return phase_; }
  // Opacity of the fade colour over the screen, 0 to 1.
  float alpha() const { return static_cast<float>(alpha_); }
  Color color() const { return color_; }
  void reset() { *this = SceneTransition{}; }

 private:
  Phase phase_ = Phase::Idle;
  std::string scene_;
  Color color_{0, 0, 0, 1};
  float speed_ = 1;
  double alpha_ = 0;  // a float sum of many small steps would end a frame late
};

}  // namespace tg
