// A setting kept as one word on one line of its own file (TigerLevel.txt, Speed.txt): read back
// at start, written whole when the player chooses.
#pragma once

#include <functional>
#include <string>

namespace tg {

struct OneWordSetting {
  std::string path;
  // What the file holds and what the game does without it, for the one log line a file that
  // does not read is worth: "level", "the tigers play Classic".
  std::string what;
  std::string otherwise;

  // Hands the file's word to `accept` and returns what it answers. A missing file is no fault
  // and logs nothing; an unreadable one, or one that is not one accepted word, logs one line.
  bool read(const std::function<bool(const std::string&)>& accept,
            const std::function<void(const std::string&)>& log) const;
  bool write(const std::string& word) const;
};

}  // namespace tg
