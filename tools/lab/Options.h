#pragma once

// The lab's command line.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/Players.h"
#include "tools/lab/GoatPlayer.h"
#include "tools/lab/Plan.h"

namespace tg::lab {

// The number of cores, at least 1.
int defaultJobs();

struct Options {
  int games = 200;  // per pairing
  std::vector<int> tigers = {1, 2, 3, 4, 5};
  std::vector<GoatPlayer> goats = {GoatPlayer::random(), GoatPlayer::careful(),
                                   GoatPlayer::search(4), GoatPlayer::expert(4)};
  std::vector<engine::TigerLevel> levels = {std::begin(engine::kTigerLevels),
                                            std::end(engine::kTigerLevels)};
  int goatMoveCap = 300;
  int jobs = defaultJobs();
  uint32_t seed = 1;
  std::string out = "lab-results";
  bool quiet = false;

  Plan plan() const { return Plan(tigers, goats, levels, games, goatMoveCap, seed); }
};

// Reads the command line into `options` (which holds the defaults). Empty when the lab goes on;
// otherwise the status to exit with, once the help or the complaint has been printed.
std::optional<int> parseOptions(int argc, char** argv, Options& options, std::FILE* out = stdout,
                                std::FILE* err = stderr);

}  // namespace tg::lab
