// The small settings files, TigerLevel.txt and Speed.txt: the input as each file, loaded as the
// game does at its start. A file either gives a setting or leaves the default with one log line,
// and a setting chosen and kept loads back as itself.

#include <cstdint>
#include <string>

#include "ai/TigerLevels.h"
#include "engine/Players.h"
#include "fuzz/FuzzSupport.h"
#include "shell/GameSpeed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tgfuzz::Folder folder("tg-fuzz-settings");
  const std::string_view in = tgfuzz::text(data, size);
  folder.clear();
  folder.write(tg::TigerLevels::kFileName, in);
  folder.write(tg::GameSpeed::kFileName, in);

  int logged = 0;
  const auto log = [&logged](const std::string&) { ++logged; };
  tg::TigerLevels::Load(folder.path(), log);
  const bool levelRead = logged == 0;
  tgfuzz::check(levelRead || tg::TigerLevels::Chosen == tg::engine::TigerLevel::Classic,
                "a level file that does not read leaves Classic");
  logged = 0;
  tg::GameSpeed::Load(folder.path(), log);
  const bool speedRead = logged == 0;
  tgfuzz::check(speedRead || tg::GameSpeed::Chosen == tg::Speed::Normal,
                "a speed file that does not read leaves Normal");

  const tg::engine::TigerLevel level = tg::TigerLevels::Chosen;
  const tg::Speed speed = tg::GameSpeed::Chosen;
  tgfuzz::check(tg::TigerLevels::Choose(level, folder.path()), "a level is kept");
  tgfuzz::check(tg::GameSpeed::Choose(speed, folder.path()), "a speed is kept");
  logged = 0;
  tg::TigerLevels::Load(folder.path(), log);
  tg::GameSpeed::Load(folder.path(), log);
  tgfuzz::check(logged == 0 && tg::TigerLevels::Chosen == level && tg::GameSpeed::Chosen == speed,
                "a kept setting loads back as itself");
  tg::TigerLevels::ResetStatics();
  tg::GameSpeed::ResetStatics();
  return 0;
}
