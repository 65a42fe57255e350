/*
 * Holds the chosen speed in one static, which Load and Choose set and pace() turns into a factor.
 * The word in the file leaves through name() and comes back through fromName(), which compares
 * against name() itself.
 */
#include "shell/GameSpeed.h"

#include "engine/Players.h"
#include "platform/OneWordSetting.h"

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

namespace {
OneWordSetting speedFile(const std::string& dataDir) {
  return {dataDir + "/" + GameSpeed::kFileName, "speed", "the game runs at Normal speed"};
}
}  // namespace

void GameSpeed::Load(const std::string& dataDir,
                     const std::function<void(const std::string&)>& log) {
  // Set before the read, since fromName leaves Chosen as it is for a word it does not know.
  Chosen = Speed::Normal;
  speedFile(dataDir).read([](const std::string& word) { return fromName(word, Chosen); }, log);
}

bool GameSpeed::Choose(Speed speed, const std::string& dataDir) {
  Chosen = speed;
  return speedFile(dataDir).write(name(speed));
}

}  // namespace tg
