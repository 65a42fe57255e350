#pragma once

#include <string>

#include "platform/KeptRef.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace tg {

// One short line on the menu and game screens that tells the player what became of their record
// when the game could not keep it: a record that cannot be read, a save that failed, another copy
// of the game on the same folder. Each fault is told once a run, and again only after it went away
// (Forget) and came back. A line stays up for kSeconds of screen time, across scene changes.
class Notice : public ComponentOf<Notice> {
 public:
  static constexpr double kSeconds = 8;
  static constexpr const char* kFolderInUse = "folder-in-use";

  // The text that shows the line; its object is shown only while a line is up.
  Ref<Text> Line;

  // Puts `line` up once this run for the fault `key` (a key already told is skipped).
  static void Tell(const std::string& key, const std::string& line);
  // The fault `key` is gone: if it comes back it is told again.
  static void Forget(const std::string& key);
  // The line up now, or empty.
  static const std::string& Showing();
  static void ResetStatics();

  // Tells that another copy owns the data folder, when it does.
  void Start() override;
  void Update() override;

 private:
  KeptRef<Text> line_;
};

}  // namespace tg
