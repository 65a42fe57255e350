#pragma once

#include <string>

namespace tg {

// A shared library that the game opens itself once it needs it, rather than having it mapped at
// the start with everything it pulls in. Kept open unless its user closes it: SDL's threads may run
// the sound library's code until the process ends.
class LateLibrary {
 public:
  // Opens the library of this file name, found where the system finds libraries.
  explicit LateLibrary(const char* name);
  LateLibrary(const LateLibrary&) = delete;
  LateLibrary& operator=(const LateLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr; }
  // Unmaps the library, with those it pulled in that nothing else holds: what find() gave must
  // not be called again. Only for a library whose code no other thread runs.
  void close();
  // Why the library, or the last function asked for, is missing; empty when nothing is.
  const std::string& failure() const { return failure_; }
  // Points `fn` at the library's function of this name; false when it has none.
  template <class F>
  bool find(F& fn, const char* name) {
    fn = reinterpret_cast<F>(address(name));
    return fn != nullptr;
  }

 private:
  void* address(const char* name);
  void* handle_ = nullptr;
  std::string failure_;
};

}  // namespace tg
