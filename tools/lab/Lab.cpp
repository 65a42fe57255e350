/*
 * Runs a whole experiment: it makes the plan from the options, plays the games over the given
 * number of jobs, and writes tables and charts to the output folder. The results list is the one
 * product of the play, and the reports are derived from it and the plan. Messages go to the given
 * stream, and failures are reported there even in quiet mode.
 */
#include "tools/lab/Lab.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "platform/Storage.h"
#include "tools/lab/Csv.h"
#include "tools/lab/LengthChart.h"
#include "tools/lab/MarkdownTable.h"
#include "tools/lab/Numbers.h"
#include "tools/lab/ProgressBar.h"
#include "tools/lab/Summary.h"
#include "tools/lab/WinRateChart.h"

namespace tg::lab {

bool writeReports(const std::string& dir, const Plan& plan, const std::vector<GameResult>& results,
                  std::FILE* err) {
  // Checked here as well as before the games, so that this function can also be called by itself.
  if (!storage::makeDirectories(dir)) {
    std::fprintf(err, "tigers-goats-lab: cannot create %s\n", dir.c_str());
    return false;
  }
  const std::vector<Tally> tallies = tallyPairings(plan, results);
  const auto write = [&](const char* name, const std::string& content) {
    const std::string path = (std::filesystem::path(dir) / name).string();
    if (storage::writeAtomic(path, content)) return true;
    std::fprintf(err, "tigers-goats-lab: cannot write %s\n", path.c_str());
    return false;
  };
  // The chain stops at the first failure: if table.md cannot be written, the two CSV files stay
  // and the charts are not tried.
  return write("results.csv", resultsCsv(plan, results)) &&
         write("summary.csv", summaryCsv(plan, tallies)) &&
         write("table.md", markdownTable(plan, tallies)) &&
         write("winrate.svg", winRateChart(plan, tallies)) &&
         write("length.svg", lengthChart(plan, results));
}

int runLab(const Options& options, std::FILE* err) {
  const Plan plan = options.plan();
  // A folder that cannot be made is said before the games, not after them.
  if (!storage::makeDirectories(options.out)) {
    std::fprintf(err, "tigers-goats-lab: cannot create %s\n", options.out.c_str());
    return 1;
  }
  const int errFd = ::fileno(err);
  // The descriptor is tested first because a stream without one gives -1.
  const bool terminal = !options.quiet && errFd >= 0 && ::isatty(errFd);
  const auto start = std::chrono::steady_clock::now();
  std::vector<GameResult> results;
  {
    // The block ends the bar's life before the final messages go to the same stream.
    ProgressBar bar(plan.totalGames(), err, terminal,
                    terminal ? ProgressBar::terminalColumns(errFd) : 80);
    results = playPlan(plan, options.jobs, [&](int64_t done) { bar.update(done); });
  }
  // Taken before the reports are written, so the rate counts the play alone.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!writeReports(options.out, plan, results, err)) return 1;
  if (!options.quiet) {
    const double rate = seconds > 0 ? static_cast<double>(plan.totalGames()) / seconds : 0;
    std::fprintf(err, "tigers-goats-lab: %lld %s in %s s (%s games/s on %d %s), written to %s\n",
                 static_cast<long long>(plan.totalGames()),
                 plan.totalGames() == 1 ? "game" : "games", significant(seconds).c_str(),
                 significant(rate).c_str(), options.jobs, options.jobs == 1 ? "job" : "jobs",
                 options.out.c_str());
  }
  return 0;
}

}  // namespace tg::lab
