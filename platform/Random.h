#pragma once

#include <cstdint>
#include <random>

namespace tg {

// A seeded generator of uniform integers; the same seed gives the same draws on every platform.
class Random {
 public:
  explicit Random(uint32_t seed = 1) : engine_(seed) {}
  void seed(uint32_t s) { engine_.seed(s); }
  // A uniform integer in [0, n); 0 when n is 0 or less.
  int range(int n);

 private:
  std::mt19937 engine_;
};

}  // namespace tg
