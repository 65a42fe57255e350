#include "ai/TigerLevels.h"

#include "platform/Storage.h"

namespace tg {

engine::TigerLevel TigerLevels::Chosen = engine::TigerLevel::Classic;

void TigerLevels::Load(const std::string& dataDir,
                       const std::function<void(const std::string&)>& log) {
  Chosen = engine::TigerLevel::Classic;
  const std::string path = dataDir + "/" + kFileName;
  const storage::ReadResult found = storage::readFile(path, storage::kDataFileCap);
  if (found.found == storage::Found::kMissing) return;
  if (found.found != storage::Found::kText) {
    log(path + " " + found.why() + "; the tigers play Classic");
    return;
  }
  std::string text = found.text;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  engine::TigerLevel level = engine::TigerLevel::Classic;
  if (text.find('\n') != std::string::npos || !engine::levelFromName(text, level)) {
    log(path + " does not hold a level; the tigers play Classic");
    return;
  }
  Chosen = level;
}

bool TigerLevels::Choose(engine::TigerLevel level, const std::string& dataDir) {
  Chosen = level;
  return storage::writeAtomic(dataDir + "/" + kFileName,
                              std::string(engine::levelName(level)) + "\n");
}

}  // namespace tg
