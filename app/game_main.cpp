// The game in a window.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "platform/sdl/SdlApp.h"
#include "scenes/BackKey.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "shell/ContinueCard.h"
#include "shell/KeyboardPlay.h"

#ifndef TG_VERSION
// Stands in only when the build does not define a version.
#define TG_VERSION "0"
#endif
#ifndef TG_FONT_FILE
#define TG_FONT_FILE "DejaVuSans-Bold.ttf"
#endif
// Where an installed copy keeps its assets: relative to the binary, and in full as configured.
#ifndef TG_ASSETS_FROM_BINARY
#define TG_ASSETS_FROM_BINARY "../share/tigers-goats/assets"
#endif
#ifndef TG_ASSETS_INSTALLED
#define TG_ASSETS_INSTALLED "/usr/local/share/tigers-goats/assets"
#endif

namespace {

const char* const kSummary = "Play Tigers & Goats: move the goats and trap every tiger.\n";

const char* const kEpilogue =
    "Files:\n"
    "  data folder   $XDG_DATA_HOME/TigersGoats/tigers-goats, or the one --data-dir names:\n"
    "                the record (Score.txt, MovesStore.txt) and the volumes (audio.txt)\n"
    "  cache folder  $XDG_CACHE_HOME/tigers-goats: the drawn sprites, safe to delete\n"
    "\n"
    "Environment:\n"
    "  XDG_DATA_HOME      where the data folder lies (default ~/.local/share)\n"
    "  XDG_CACHE_HOME     where the cache folder lies (default ~/.cache)\n"
    "  DISPLAY            the X screen to open the window on\n"
    "  WAYLAND_DISPLAY    the Wayland screen to open the window on\n"
    "  SDL_VIDEODRIVER    SDL's video driver (x11, wayland, ...)\n"
    "  SDL_RENDER_DRIVER  SDL's renderer (software, opengl, ...); without one given, a machine\n"
    "                     without a GPU draws with the software renderer\n"
    "  SDL_AUDIODRIVER    SDL's sound driver (pulseaudio, alsa, disk, ...)\n"
    "  TG_CACHE_DIR       the cache folder itself, in place of the one above\n"
    "  TG_FRAME_LOG       1: log the frame pacing on standard error every second\n";

bool isDir(const std::string& path) {
  // The test is whether board.svg opens in the folder, so a folder without that file counts as
  // absent. Going through SDL lets it answer for any place SDL reads files from.
  SDL_RWops* rw = SDL_RWFromFile((path + "/board.svg").c_str(), "rb");
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

// The assets lie beside the binary in the build tree, and where the install put them otherwise.
std::string findAssets() {
  std::string base;
  // SDL hands over the string, which must go back through SDL_free. Its path ends in a separator,
  // so "assets" is appended directly. On null, base stays empty and the first two candidates are
  // relative to the working directory.
  if (char* p = SDL_GetBasePath()) {
    base = p;
    SDL_free(p);
  }
  // The first folder that holds the sprites wins, so a build tree's own assets come before an
  // installed copy.
  for (const std::string& dir :
       {base + "assets", base + TG_ASSETS_FROM_BINARY, std::string(TG_ASSETS_INSTALLED)})
    if (isDir(dir + "/sprites")) return dir;
  // Nothing matched: the build tree's path is returned all the same, so the caller gets a path and
  // no sign of the failure.
  return base + "assets";
}

// The callbacks write straight into options, which must therefore outlive the returned Program.
// Each returns an empty string when it takes the value, and the message for the user when it does
// not.
tg::cli::Program commandLine(tg::AppOptions& options) {
  using tg::cli::Option;
  auto size = [&options](const std::string& v) -> std::string {
    const std::string::size_type x = v.find('x');
    // "540x960" has its x at 3, so w is read from "540" and h from "960". Without an x, substr
    // takes the whole word for w and h stays empty, which the test below refuses.
    const auto w = tg::cli::integer(v.substr(0, x), 100, 16384);
    const auto h =
        x == std::string::npos ? std::nullopt : tg::cli::integer(v.substr(x + 1), 100, 16384);
    if (!w || !h) return "--windowed takes a size such as 540x960, 100 to 16384 each way";
    // Written only after both numbers passed, so a refused size leaves the options as they were.
    options.width = static_cast<int>(*w);
    options.height = static_cast<int>(*h);
    return "";
  };
  auto flag = [](bool& on) {
    // Capturing the reference parameter binds to the caller's bool itself, so the inner function
    // stays valid after flag has returned.
    return [&on](const std::string&) -> std::string {
      on = true;
      return "";
    };
  };
  return {
      "tigers-goats",
      TG_VERSION,
      kSummary,
      kEpilogue,
      {
          Option{"windowed", "WxH", "open a window of W x H pixels (default: fit the screen)",
                 size},
          Option{"fullscreen", "", "fill the screen", flag(options.fullscreen)},
          Option{"data-dir", "DIR", "keep the record and the settings in DIR",
                 [&options](const std::string& v) -> std::string {
                   if (v.empty()) return "--data-dir takes a folder";
                   options.dataDir = v;
                   return "";
                 }},
          Option{"frames", "N", "quit after N drawn frames (for measurements)",
                 [&options](const std::string& v) -> std::string {
                   const auto n = tg::cli::integer(v, 0, 1'000'000'000);
                   if (!n) return "--frames takes a number from 0 to 1000000000";
                   // The upper limit of 1000000000 fits a long even where that has 32 bits.
                   options.frames = static_cast<long>(*n);
                   return "";
                 }},
          Option{"seed", "N", "seed the tigers' choices (for tests)",
                 [&options](const std::string& v) -> std::string {
                   const auto n = tg::cli::integer(v, 0, 0xFFFFFFFFLL);
                   if (!n) return "--seed takes a number from 0 to 4294967295";
                   // The range check above makes this cast lossless.
                   options.seed = static_cast<uint32_t>(*n);
                   return "";
                 }},
          Option{"time-scale", "X", "run the game X times faster than real time (for tests)",
                 [&options](const std::string& v) -> std::string {
                   const auto x = tg::cli::real(v, 0.1, 20);
                   if (!x) return "--time-scale takes a factor from 0.1 to 20";
                   options.timeScale = *x;
                   return "";
                 }},
          Option{"verbose", "", "print the game's log on standard error", flag(options.verbose)},
      },
  };
}

}  // namespace

int main(int argc, char** argv) {
  tg::AppOptions options;
  // The default seed is the low 32 bits of the clock's count, so runs differ. It is set before the
  // parse, so that --seed can replace it.
  options.seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() &
                                       0xffffffffu);
  // A status means that the run ends here, before assets are looked up or a window opens.
  if (std::optional<int> status = tg::cli::parse(commandLine(options), argc, argv)) return *status;
  const std::string assets = findAssets();
  // All three paths hang off the one folder found: for "/opt/game/assets" the sprites are sought
  // in "/opt/game/assets/sprites".
  options.spriteDir = assets + "/sprites";
  options.fontPath = assets + "/fonts/" + TG_FONT_FILE;
  options.soundDir = assets + "/sounds";
  for (const char* s : tg::kAllSprites) options.requiredSprites.emplace_back(s);
  for (const char* b : tg::kBackButtons) options.backButtons.emplace_back(b);
  // In a browser the game lives on after main returns.
  static tg::KeyboardPlay keys;
  options.keys = &keys;
  // The game in progress is kept through a closed window, a kill or a reboot, and offered again.
  tg::ContinueCard::Enabled = true;
  options.undoButton = tg::kUndoButton;
  // The options must be complete by now, as this call takes them together with bootGame, and its
  // result is the exit status.
  return tg::runWindowedGame(options, tg::bootGame);
}
