// The soak: seeded games of the whole application on the headless platform, on every core, with
// the board checked after every frame and the record after every game.
//
//   tigers-goats-soak [--games N] [--workers N] [--first-seed N] [--report-every N] [--dir DIR]
//   tigers-goats-soak --replay SEED     plays that one game alone, as the soak played it
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tools/soak/SoakSession.h"
#include "tools/soak/Workers.h"

namespace {

// Takes a whole decimal number or leaves `out` alone. strtoull by itself would read "" as 0, stop
// quietly at the x of "12x" and wrap "-1" round to a huge value, hence the three tests.
bool number(const char* text, uint64_t& out) {
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (!*text || *end || text[0] == '-') return false;
  out = v;
  return true;
}

// A folder for the records: memory-backed where there is one, since every save is flushed.
std::string defaultFolder() {
  // With an error code, a missing /dev/shm gives false instead of an exception, and the temporary
  // directory is used.
  std::error_code ec;
  const std::string base =
      std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
          ? "/dev/shm"
          : std::filesystem::temp_directory_path().string();
  // The process id keeps runs going on at the same time out of each other's records.
  return base + "/tigers-goats-soak-" + std::to_string(getpid());
}

int usage() {
  std::fprintf(stderr,
               "usage: tigers-goats-soak [--games N] [--workers N] [--first-seed N] "
               "[--report-every N] [--dir DIR] | --replay SEED\n");
  return 2;
}

}  // namespace

// Exits with 0 when every check held, 1 on a failure and 2 on bad arguments.
int main(int argc, char** argv) {
  tg::soak::SoakOptions o;
  // hardware_concurrency may return 0 when the count is unknown, so at least one worker is kept.
  o.workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  o.folder = defaultFolder();
  // 0 means no replay was asked for, which is why `--replay 0` is turned into seed 1 below.
  uint64_t replay = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Each option takes a value, so an argument standing last by itself is an error.
    if (i + 1 >= argc) return usage();
    uint64_t v = 0;
    if (arg == "--dir") {
      // A folder of this run's own is made inside DIR, because the whole of o.folder is deleted at
      // the end and DIR itself must survive.
      o.folder = std::string(argv[++i]) + "/tigers-goats-soak-" + std::to_string(getpid());
      continue;
    }
    if (!number(argv[++i], v)) return usage();
    if (arg == "--games")
      o.games = v;
    else if (arg == "--workers" && v > 0 && v <= 256)
      o.workers = static_cast<int>(v);
    else if (arg == "--first-seed" && v <= UINT32_MAX)
      o.firstSeed = static_cast<uint32_t>(v);
    else if (arg == "--report-every" && v > 0)
      o.reportEvery = v;
    else if (arg == "--replay" && v <= UINT32_MAX)
      replay = v ? v : 1;
    else
      return usage();
  }

  // A replay runs in this process, with no fork and no pipe, and its one result is printed
  // directly.
  if (replay) {
    std::filesystem::create_directories(o.folder);
    tg::soak::GameResult r;
    {
      // The session must be gone before remove_all deletes the records beneath it.
      tg::soak::SoakSession session(o.folder);
      r = session.play(static_cast<uint32_t>(replay));
    }
    std::filesystem::remove_all(o.folder);
    if (!r.failure.empty()) {
      std::printf("FAILED: %s\n", r.failure.c_str());
      return 1;
    }
    std::printf("seed %llu: %llu frames, outcome %d, every check held\n",
                static_cast<unsigned long long>(replay), static_cast<unsigned long long>(r.frames),
                static_cast<int>(r.outcome));
    return 0;
  }

  // No more workers than games, so that none is forked with nothing to play: 3 games on 8 cores
  // use 3 workers. With 0 games one worker remains and ends at once.
  if (static_cast<uint64_t>(o.workers) > o.games)
    o.workers = static_cast<int>(std::max<uint64_t>(1, o.games));
  std::printf("soak: %llu games from seed %u on %d workers\n",
              static_cast<unsigned long long>(o.games), o.firstSeed, o.workers);
  // Flushed line by line, so progress shows at once even when the output goes to a file or a pipe.
  const tg::soak::SoakTotals t = tg::soak::runSoak(o, [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  });
  // This also clears the folders of workers that were killed before they could remove their own.
  std::filesystem::remove_all(o.folder);
  std::printf(
      "soak: %llu games, %llu frames, %.1f s, %.1f games/s, %.0f frames/s on %d workers; goats won "
      "%llu, tigers %llu, drawn %llu, left %llu, long %llu, stuck %llu; invariant failures %llu\n",
      static_cast<unsigned long long>(t.games), static_cast<unsigned long long>(t.frames),
      t.seconds, t.games / t.seconds, t.frames / t.seconds, o.workers,
      static_cast<unsigned long long>(t.goatWins), static_cast<unsigned long long>(t.tigerWins),
      static_cast<unsigned long long>(t.draws), static_cast<unsigned long long>(t.left),
      static_cast<unsigned long long>(t.longGames), static_cast<unsigned long long>(t.stuck),
      static_cast<unsigned long long>(t.failures));
  // Success needs every game accounted for as well as no failure, so a run that counted fewer
  // games than asked for returns 1.
  return t.failures == 0 && t.games == o.games ? 0 : 1;
}
