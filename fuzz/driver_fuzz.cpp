// A whole headless session fed the input's lines as commands, a fresh driver on an empty data
// folder for every input. Every command must get one reply that is a JSON object with "ok". So
// that no input can take long, the session ends after kMaxLines lines, and a `frame` or `run` that
// would take the session past kMaxFrames frames in all is left out (a `run` may ask for 100000).

#include <cmath>
#include <cstdint>
#include <string>

#include "app/driver/Driver.h"
#include "app/driver/Json.h"
#include "app/driver/Words.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr size_t kMaxLines = 64;
constexpr double kMaxFrames = 2400;
constexpr double kFps = 60;

// The frames that the driver would run for this line: 0 for any line that it refuses or that runs
// none.
double framesOf(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::vector<std::string> w = tg::words::split(line);
  if (w[0] == "frame") return 1;
  if (w[0] != "run" || w.size() < 2 || w.size() > 3) return 0;
  const std::optional<double> seconds = tg::words::number(w[1]);
  std::optional<double> dt = 1 / kFps;
  if (w.size() == 3) dt = tg::words::number(w[2]);
  if (!seconds || *seconds < 0 || !dt || *dt <= 0 || *dt > 1) return 0;
  return std::ceil(*seconds / *dt - 1e-9);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tgfuzz::Folder folder("tg-fuzz-driver");
  std::string_view in = tgfuzz::text(data, size);
  folder.clear();
  tg::DriverOptions options;
  options.dataDir = folder.path();
  options.fps = kFps;
  tg::Driver driver(options);
  tgfuzz::check(tg::json::parse(driver.greeting()).has_value(), "the greeting is JSON");

  double frames = 0;
  for (size_t lines = 0; lines < kMaxLines && !in.empty() && !driver.finished(); ++lines) {
    const size_t end = in.find('\n');
    const std::string line(in.substr(0, end));
    in.remove_prefix(end == std::string_view::npos ? in.size() : end + 1);
    const double cost = framesOf(line);
    if (frames + cost > kMaxFrames) continue;
    frames += cost;
    const std::string reply = driver.handle(line);
    tgfuzz::check(reply.find('\n') == std::string::npos, "a reply is one line");
    const std::optional<tg::json::Value> parsed = tg::json::parse(reply);
    tgfuzz::check(parsed && parsed->isObject(), "a reply is a JSON object");
    const tg::json::Value* ok = parsed->find("ok");
    tgfuzz::check(ok && ok->isBool(), "a reply says whether it was ok");
    if (!ok->asBool()) {
      const tg::json::Value* error = parsed->find("error");
      tgfuzz::check(error && error->isString(), "a refusal says why");
      tgfuzz::check(error->asString().rfind("internal error", 0) != 0,
                    "no command makes the game fail part-way");
    }
  }
  return 0;
}
