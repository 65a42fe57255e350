#pragma once

// A whole run of the lab: the games of the options' plan on their jobs, with a progress bar on a
// terminal, then the files written into the options' folder.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/lab/Options.h"
#include "tools/lab/Plan.h"
#include "tools/lab/Runner.h"

namespace tg::lab {

// The status to exit with: 0, or 1 when the folder or a file could not be written (said on
// `err`).
int runLab(const Options& options, std::FILE* err = stderr);

// results.csv, summary.csv, table.md, winrate.svg and length.svg, each written whole into `dir`
// (created if missing); false, said on `err`, when one could not be.
bool writeReports(const std::string& dir, const Plan& plan, const std::vector<GameResult>& results,
                  std::FILE* err);

}  // namespace tg::lab
