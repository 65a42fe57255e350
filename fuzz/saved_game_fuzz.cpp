// The kept game, SavedGame.txt: the input read as the file, and then as the game finds it when its
// scene opens, in a fresh headless session on a data folder that holds it. A file either reads,
// and writes back as a text that reads the same, or is passed over; a session that offers it
// plays on from it (and takes moves back from it) with every reply a JSON object that says ok.

#include <cstdint>
#include <optional>
#include <string>

#include "app/driver/Driver.h"
#include "app/driver/Json.h"
#include "fuzz/FuzzSupport.h"
#include "shell/SavedGame.h"

namespace {

constexpr const char* kSession[] = {
    "resume on", "run 3", "click Start", "click 1", "run 3",   "state",   "click ContinueGame",
    "run 2.5",   "undo",  "undo",        "state",   "tap 1 1", "tap 0 0", "run 2.5",
    "state"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tgfuzz::Folder folder("tg-fuzz-saved-game");
  const std::string in(tgfuzz::text(data, size));

  std::string why;
  const std::optional<tg::SavedGame> game = tg::SavedGame::parse(in, why);
  tgfuzz::check(game.has_value() || !why.empty(), "a file passed over says why");
  if (game) {
    const std::string again = game->text();
    std::string whyAgain;
    const std::optional<tg::SavedGame> reread = tg::SavedGame::parse(again, whyAgain);
    tgfuzz::check(reread.has_value(), "a game written back reads");
    tgfuzz::check(reread->text() == again, "a game written back reads as itself");
  }

  folder.clear();
  folder.write(tg::SavedGame::kFileName, in);
  tg::DriverOptions options;
  options.dataDir = folder.path();
  options.fps = 60;
  tg::Driver driver(options);
  for (const char* line : kSession) {
    const std::optional<tg::json::Value> reply = tg::json::parse(driver.handle(line));
    tgfuzz::check(reply && reply->isObject(), "a reply is a JSON object");
    const tg::json::Value* ok = reply->find("ok");
    tgfuzz::check(ok && ok->isBool(), "a reply says whether it was ok");
    if (!ok->asBool()) {
      const tg::json::Value* error = reply->find("error");
      tgfuzz::check(error && error->isString() && error->asString().rfind("internal error", 0) != 0,
                    "no kept game makes the game fail part-way");
    }
  }
  return 0;
}
