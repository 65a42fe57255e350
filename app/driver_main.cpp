// tigers-goats-driver: the whole game on the headless backend, one command per input line and one
// JSON reply line per command (see shared/driver-protocol.md).

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "app/CommandLine.h"
#include "app/driver/Driver.h"
#include "app/driver/Words.h"
#include "platform/Storage.h"

#ifndef TG_VERSION
#define TG_VERSION "0"
#endif

namespace {

const char* const kSummary =
    "Run Tigers & Goats without a window: one command per line on standard input, one JSON reply\n"
    "per line on standard output (see docs/driver.md).\n";

const char* const kEpilogue =
    "Files:\n"
    "  data folder  the record and the settings; without --data-dir, a new empty temporary\n"
    "               folder that is removed at the end; a folder given is kept\n";

// A signal that stops the driver ends its input, so that it leaves as at the end of its input (and
// removes its own data folder) before it dies of that signal.
volatile std::sig_atomic_t stopSignal = 0;
int emptyInput = -1;

extern "C" void onStopSignal(int sig) {
  stopSignal = sig;
  if (emptyInput >= 0) ::dup2(emptyInput, STDIN_FILENO);
}

void stopAtSignals() {
  emptyInput = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  struct sigaction action {};
  action.sa_handler = onStopSignal;  // without SA_RESTART: a blocked read of the input ends too
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sig, &action, nullptr);
  // A reader gone away shows as a failed write, and ends the driver like the end of its input.
  std::signal(SIGPIPE, SIG_IGN);
}

// A fresh empty directory of our own, so that a run never touches the player's real data.
std::string makeTempDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tigers-goats-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::cerr << "tigers-goats-driver: cannot create a temporary data directory\n";
    std::exit(1);
  }
  return pattern;
}

tg::cli::Program commandLine(tg::DriverOptions& options, bool& haveDataDir) {
  using tg::cli::Option;
  return {
      "tigers-goats-driver",
      TG_VERSION,
      kSummary,
      kEpilogue,
      {
          Option{"data-dir", "DIR", "keep the record and the settings in DIR (created if missing)",
                 [&](const std::string& v) -> std::string {
                   if (v.empty()) return "--data-dir needs a directory";
                   options.dataDir = v;
                   haveDataDir = true;
                   return "";
                 }},
          Option{"seed", "N", "seed of the random generator (default 1)",
                 [&](const std::string& v) -> std::string {
                   const auto seed = tg::cli::integer(v, 0, 0xFFFFFFFFLL);
                   if (!seed) return "--seed needs an integer from 0 to 4294967295";
                   options.seed = static_cast<uint32_t>(*seed);
                   return "";
                 }},
          Option{"fps", "N", "frames a second of `frame` and `run` without a duration (default 60)",
                 [&](const std::string& v) -> std::string {
                   const std::optional<double> fps = tg::words::number(v);
                   if (!fps || *fps <= 0) return "--fps needs a positive number";
                   options.fps = *fps;
                   return "";
                 }},
          Option{"platform", "P", "android, iphone or other (default other)",
                 [&](const std::string& v) -> std::string {
                   if (v != "android" && v != "iphone" && v != "other")
                     return "--platform needs android, iphone or other";
                   options.platform = v;
                   return "";
                 }},
      },
  };
}

}  // namespace

int main(int argc, char** argv) {
  tg::DriverOptions options;
  bool haveDataDir = false;
  if (std::optional<int> status = tg::cli::parse(commandLine(options, haveDataDir), argc, argv))
    return *status;
  if (!haveDataDir) {
    options.dataDir = makeTempDataDir();
  } else if (!tg::storage::makeDirectories(options.dataDir)) {
    std::cerr << "tigers-goats-driver: cannot create " << options.dataDir << "\n";
    return 1;
  }
  stopAtSignals();
  {
    tg::Driver driver(options);
    std::cout << driver.greeting() << std::endl;
    std::string line;
    while (std::cout && !stopSignal && std::getline(std::cin, line)) {
      std::cout << driver.handle(line) << std::endl;
      if (driver.finished()) break;
    }
  }
  // A folder of our own goes with the run; a folder the caller named stays theirs.
  if (!haveDataDir) {
    std::error_code ignored;
    std::filesystem::remove_all(options.dataDir, ignored);
  }
  if (stopSignal) {
    std::signal(stopSignal, SIG_DFL);
    std::raise(stopSignal);
  }
  return 0;
}
