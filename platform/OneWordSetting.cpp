/*
 * Loads and stores a one-line settings file: `read` strips the line end that `write` adds, so
 * `accept` judges the bare word.
 */
#include "platform/OneWordSetting.h"

#include "platform/Storage.h"

namespace tg {

bool OneWordSetting::read(const std::function<bool(const std::string&)>& accept,
                          const std::function<void(const std::string&)>& log) const {
  const storage::ReadResult found = storage::readFile(path, storage::kDataFileCap);
  if (found.found == storage::Found::kMissing) return false;
  if (found.found != storage::Found::kText) {
    log(path + " " + found.why() + "; " + otherwise);
    return false;
  }
  std::string text = found.text;
  // At most one line end goes: "Fast\n" becomes "Fast", but "Fast\n\n" keeps one and is refused
  // without asking `accept`. An empty file reaches `accept` as an empty word.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (text.find('\n') != std::string::npos || !accept(text)) {
    log(path + " does not hold a " + what + "; " + otherwise);
    return false;
  }
  return true;
}

bool OneWordSetting::write(const std::string& word) const {
  return storage::writeAtomic(path, word + "\n");
}

}  // namespace tg
