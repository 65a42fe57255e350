// tigers-goats-driver: the whole game on the headless backend, one command per input line and one
// JSON reply line per command (see shared/driver-protocol.md).

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/driver/Driver.h"
#include "app/driver/Words.h"
#include "platform/Storage.h"

namespace {

constexpr int kUsageError = 2;

const char* kUsage =
    "usage: tigers-goats-driver [--data-dir DIR] [--seed N] [--fps N] "
    "[--platform android|iphone|other]";

[[noreturn]] void usageError(const std::string& message) {
  std::cerr << "tigers-goats-driver: " << message << "\n" << kUsage << "\n";
  std::exit(kUsageError);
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

tg::DriverOptions parseOptions(int argc, char** argv) {
  tg::DriverOptions options;
  bool haveDataDir = false;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    if (option != "--data-dir" && option != "--seed" && option != "--fps" && option != "--platform")
      usageError("unknown option " + option);
    if (i + 1 >= argc) usageError(option + " needs a value");
    std::string value = argv[++i];
    if (option == "--data-dir") {
      if (value.empty()) usageError("--data-dir needs a directory");
      options.dataDir = value;
      haveDataDir = true;
    } else if (option == "--seed") {
      std::optional<int64_t> seed = tg::words::integer(value);
      if (!seed || *seed < 0 || *seed > 0xFFFFFFFFLL)
        usageError("--seed needs an integer from 0 to 4294967295");
      options.seed = static_cast<uint32_t>(*seed);
    } else if (option == "--fps") {
      std::optional<double> fps = tg::words::number(value);
      if (!fps || *fps <= 0) usageError("--fps needs a positive number");
      options.fps = *fps;
    } else if (option == "--platform") {
      if (value != "android" && value != "iphone" && value != "other")
        usageError("--platform needs android, iphone or other");
      options.platform = value;
    }
  }
  if (!haveDataDir) {
    options.dataDir = makeTempDataDir();
  } else if (!tg::storage::makeDirectories(options.dataDir)) {
    std::cerr << "tigers-goats-driver: cannot create " << options.dataDir << "\n";
    std::exit(1);
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  tg::Driver driver(parseOptions(argc, argv));
  std::cout << driver.greeting() << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::cout << driver.handle(line) << std::endl;
    if (driver.finished()) break;
  }
  return 0;
}
