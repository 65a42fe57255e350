#pragma once

// Small helpers shared by the framework tests: a fixture that owns one world, a component that
// writes what happens to it into a log, and a helper object that counts its own destruction.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/World.h"
#include "platform/headless/HeadlessServices.h"
#include "tests/TempDir.h"

namespace tg {
// Readable points in failure messages.
inline void PrintTo(const Vec2& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ")";
}
}  // namespace tg

namespace tg::test {

using Log = std::vector<std::string>;

// Writes "name:start", "name:update", "name:enter(other)" and "name:gone" into a shared log; the
// optional hooks run after the entry is written.
class Recorder : public ComponentOf<Recorder> {
 public:
  Recorder(std::string n, Log* l) : name(std::move(n)), log(l) {}
  Recorder(const Recorder&) = default;
  ~Recorder() override {
    if (log) log->push_back(name + ":gone");
  }
  void Start() override {
    log->push_back(name + ":start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    log->push_back(name + ":update");
    if (onUpdate) onUpdate(*this);
  }
  void OnTriggerEnter(GameObject& other) override {
    log->push_back(name + ":enter(" + other.name + ")");
  }

  std::string name;
  Log* log;
  std::function<void(Recorder&)> onStart;
  std::function<void(Recorder&)> onUpdate;
};

// Moves into a coroutine frame; counts one death when the frame that owns it is destroyed.
class Counted {
 public:
  explicit Counted(int* deaths) : deaths_(deaths) {}
  Counted(Counted&& o) noexcept : deaths_(std::exchange(o.deaths_, nullptr)) {}
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  Counted& operator=(Counted&&) = delete;
  ~Counted() {
    if (deaths_) ++*deaths_;
  }

 private:
  int* deaths_;
};

// One world with headless services, built fresh for every test.
class WorldTest : public ::testing::Test {
 protected:
  void run(int frames, double dt) {
    for (int i = 0; i < frames; ++i) world.frame(dt);
  }

  // Declared before the world: objects and tasks still alive at the end write into them while the
  // world winds down.
  Log log;
  int deaths = 0;  // of Counted helpers
  int taken = 0;   // steps of tasks that count them
  tgtest::TempDir folder{tgtest::TempDir::forTest("platform")};
  HeadlessServices services{folder.path()};
  World world{services};
};

}  // namespace tg::test
