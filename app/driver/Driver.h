#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/driver/Json.h"
#include "platform/FolderLock.h"
#include "platform/World.h"
#include "platform/headless/HeadlessServices.h"
#include "shell/KeyboardPlay.h"

namespace tg {

// How a driver starts: the persistent-data directory, the seed of the random generator, the
// default frame rate, and the platform word (android, iphone or other).
struct DriverOptions {
  std::string dataDir;
  uint32_t seed = 1;
  double fps = 60;
  std::string platform = "other";
};

// The name that the system services report for a platform word: "Android", "iPhone" or "other".
std::string platformIdentity(const std::string& word);

// The whole game on the headless backend, played one text command at a time: every command gets
// exactly one line of JSON back. Only one driver may exist at a time, since the game's statics
// and the current world are shared.
class Driver {
 public:
  explicit Driver(DriverOptions options);
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // The line printed before the first command.
  std::string greeting() const;
  // Carries out one command line and gives its reply; a refused command changes nothing.
  std::string handle(const std::string& line);
  // True once a `quit` command has been answered.
  bool finished() const { return finished_; }

  World& world() { return world_; }
  HeadlessServices& services() { return services_; }
  const DriverOptions& options() const { return options_; }

 private:
  using Words = std::vector<std::string>;
  json::Value dispatch(const std::string& line);
  json::Value frame(const Words& w);
  json::Value run(const Words& w);
  json::Value click(const std::string& name);
  json::Value tap(const Words& w);
  json::Value slider(const Words& w);
  json::Value rect(const std::string& name);
  json::Value log(const Words& w);
  json::Value events(const Words& w);
  json::Value advert(const Words& w);
  json::Value level(const Words& w);
  json::Value speed(const Words& w);
  json::Value confirmLeave(const Words& w);
  json::Value resume(const Words& w);
  json::Value escape(const Words& w);
  json::Value key(const Words& w);
  json::Value focus() const;
  json::Value undo(const Words& w);
  json::Value files(const Words& w);
  json::Value timeReply();

  DriverOptions options_;
  // Taken as the driver starts and let go only after the world is gone.
  std::optional<FolderLock> folderLock_;
  // The services outlive the world, which reports to them until its last object is gone.
  HeadlessServices services_;
  World world_;
  // The keys, as the window hands them to the game.
  KeyboardPlay keys_;
  double defaultDt_;
  bool finished_ = false;
};

}  // namespace tg
