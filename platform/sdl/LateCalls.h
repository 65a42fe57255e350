#pragma once

#include <optional>
#include <string>

#include "platform/sdl/LateLibrary.h"

namespace tg {

// The calls into a library opened late that its user closes once it has done with them for a
// while: the next ask opens it again. A library or a call found missing once is missing for good,
// and said the same way at every ask.
template <class Calls>
class LateCalls {
 public:
  // `find` points each of the calls at the library's; false when one is missing.
  using Find = bool (*)(LateLibrary&, Calls&);
  LateCalls(const char* name, Find find) : name_(name), find_(find) {}

  // The calls, the library opened first when it is closed; nullptr when it or a call is missing,
  // and then `why` says which.
  const Calls* get(std::string* why) {
    if (!open_ && !failed_) {
      library_.emplace(name_);
      open_ = find_(*library_, calls_);
      failed_ = !open_;
      if (failed_) failure_ = library_->failure();
    }
    if (!open_ && why) *why = failure_;
    return open_ ? &calls_ : nullptr;
  }
  // Closes the library until the next get(); nothing got from it may be called after.
  void close() {
    if (!open_) return;
    library_->close();
    library_.reset();
    calls_ = {};
    open_ = false;
  }
  bool open() const { return open_; }

 private:
  const char* name_;
  Find find_;
  std::optional<LateLibrary> library_;
  Calls calls_{};
  bool open_ = false, failed_ = false;
  std::string failure_;
};

}  // namespace tg
