/*
 * Holds the chosen tiger level for the whole program and mirrors it in a one-word file, written at
 * each choice and read back by Load().
 */
#include "ai/TigerLevels.h"

#include "platform/OneWordSetting.h"

namespace tg {

engine::TigerLevel TigerLevels::Chosen = engine::TigerLevel::Classic;

namespace {
OneWordSetting levelFile(const std::string& dataDir) {
  return {dataDir + "/" + TigerLevels::kFileName, "level", "the tigers play Classic"};
}
}  // namespace

void TigerLevels::Load(const std::string& dataDir,
                       const std::function<void(const std::string&)>& log) {
  // Reset first, so that an unusable file does not leave an earlier choice standing.
  Chosen = engine::TigerLevel::Classic;
  levelFile(dataDir).read(
      [](const std::string& word) { return engine::levelFromName(word, Chosen); }, log);
}

bool TigerLevels::Choose(engine::TigerLevel level, const std::string& dataDir) {
  Chosen = level;
  return levelFile(dataDir).write(engine::levelName(level));
}

}  // namespace tg
