#include "shell/GameSpeed.h"

#include "engine/Players.h"
#include "platform/Storage.h"

namespace tg {

Speed GameSpeed::Chosen = Speed::Normal;

const char* GameSpeed::name(Speed speed) {
  return speed == Speed::Fast ? "Fast" : "Normal";
}

bool GameSpeed::fromName(const std::string& text, Speed& speed) {
  const std::string wanted = engine::lowerCase(text);
  for (Speed s : kSpeeds)
    if (engine::lowerCase(name(s)) == wanted) {
      speed = s;
      return true;
    }
  return false;
}

double GameSpeed::pace() {
  return Chosen == Speed::Fast ? 2 : 1;
}

void GameSpeed::Load(const std::string& dataDir,
                     const std::function<void(const std::string&)>& log) {
  Chosen = Speed::Normal;
  const std::string path = dataDir + "/" + kFileName;
  const storage::ReadResult found = storage::readFile(path, storage::kDataFileCap);
  if (found.found == storage::Found::kMissing) return;
  if (found.found != storage::Found::kText) {
    log(path + " " + found.why() + "; the game runs at Normal speed");
    return;
  }
  std::string text = found.text;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  Speed speed = Speed::Normal;
  if (text.find('\n') != std::string::npos || !fromName(text, speed)) {
    log(path + " does not hold a speed; the game runs at Normal speed");
    return;
  }
  Chosen = speed;
}

bool GameSpeed::Choose(Speed speed, const std::string& dataDir) {
  Chosen = speed;
  return storage::writeAtomic(dataDir + "/" + kFileName, std::string(name(speed)) + "\n");
}

}  // namespace tg
