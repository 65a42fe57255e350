#include <gtest/gtest.h>
#include <signal.h>
#ifndef __EMSCRIPTEN__
#include <sys/prctl.h>
#endif
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "StatsFixture.h"
#include "tests/KillTimer.h"

namespace tg::stats_test {
namespace {

#ifdef __EMSCRIPTEN__
TEST_F(StatsTest, AKillAtAnyInstantLeavesThePairAgreeingAtTheNextStart) {
  GTEST_SKIP() << "the web has no processes to start and kill";
}
#else
// Two records that differ in both files; the second has a long moves line, so that a save that
// cut its file first would be caught with the file empty or half written.
Record stateA() {
  return {1111, 1, 1, 100, 30, 30, {30}};
}
Record stateB() {
  Record r{1333, 3, 2, 66, 25, 20, {}};
  for (int32_t i = 1; i <= 3000; ++i) r.AvgMovesCalc.push_back(i);
  return r;
}

void save(const Record& r, const StatsStore& store) {
  setRecord(r);
  Statistics::WriteToFile(std::to_string(r.HighScore), store);
}

using tgtest::killMeAfter;

// Writers that save the two records in turn, each killed at a random instant, several at once in
// folders of their own. After every kill the next start finds the pair agreeing: both files of one
// record, whole, with no journal and no temporary left once the start has cleared them.
TEST_F(StatsTest, AKillAtAnyInstantLeavesThePairAgreeingAtTheNextStart) {
  const StatsStore quiet = StatsStore::inDirectory(dir.string(), {});
  save(stateB(), quiet);
  const std::string scoreB = scoreFile(), movesB = movesFile();
  // How long one save takes here, so that the kills spread over a few of them.
  const auto before = std::chrono::steady_clock::now();
  constexpr int kTimed = 10;
  for (int i = 0; i < kTimed; ++i) save(i % 2 == 0 ? stateA() : stateB(), quiet);
  const auto oneSave = (std::chrono::steady_clock::now() - before) / kTimed;
  save(stateA(), quiet);
  const std::string scoreA = scoreFile(), movesA = movesFile();
  ASSERT_NE(scoreA, scoreB);
  ASSERT_NE(movesA, movesB);

  constexpr int kKills = 1000;
  constexpr int kAtOnce = 8;
  std::vector<fs::path> folders;
  for (int j = 0; j < kAtOnce; ++j) {
    folders.push_back(dir / ("writer" + std::to_string(j)));
    fs::create_directories(folders.back());
    save(stateA(), StatsStore::inDirectory(folders.back().string(), {}));
  }
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int64_t> delay(
      0, 3 * std::chrono::duration_cast<std::chrono::nanoseconds>(oneSave).count());
  int halfDone = 0, foundA = 0, foundB = 0;
  for (int round = 0; round < kKills / kAtOnce; ++round) {
    std::vector<pid_t> children;
    for (const fs::path& folder : folders) {
      const std::chrono::nanoseconds after(delay(random));
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test runner that died
        const StatsStore store = StatsStore::inDirectory(folder.string(), {});
        killMeAfter(after);
        for (long i = 0; i < 1000000; ++i) save(i % 2 == 0 ? stateB() : stateA(), store);
        ::_exit(0);
      }
      children.push_back(child);
    }
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    }
    for (const fs::path& folder : folders) {
      SCOPED_TRACE("round " + std::to_string(round) + ", " + folder.filename().string());
      halfDone += fs::exists(folder / RecordFiles::kJournalName);
      // The next start: what the folder lock clears, then the load of the record.
      storage::removeStaleTemporaries(folder.string());
      std::vector<std::string> told;
      const StatsStore store = StatsStore::inDirectory(
          folder.string(), [&told](const std::string& l) { told.push_back(l); });
      const RecordFiles::Loaded loaded = RecordFiles::Load(store);
      const std::string score = storage::read(store.FilePath).value_or("<missing>");
      const std::string moves = storage::read(store.MovesStore).value_or("<missing>");
      const bool isA = score == scoreA && moves == movesA;
      const bool isB = score == scoreB && moves == movesB;
      ASSERT_TRUE(isA || isB) << "score \"" << score << "\", moves of " << moves.size() << " bytes";
      foundA += isA;
      foundB += isB;
      const Record r = isA ? stateA() : stateB();
      ASSERT_TRUE(loaded.score && loaded.moves);
      EXPECT_EQ(*loaded.score, (RecordFiles::ScoreFields{r.HighScore, r.AttemptAmt, r.winAmt,
                                                         r.WinPercentage, r.avgMoves, r.minMoves}));
      EXPECT_EQ(*loaded.moves, r.AvgMovesCalc);
      size_t entries = 0;
      for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++entries;
      ASSERT_EQ(entries, 2u) << "a journal or a temporary is left";
    }
  }
  // The kills landed all over the save: inside the pair as well as on either record.
  EXPECT_GT(halfDone, kKills / 10);
  EXPECT_GT(foundA, 0);
  EXPECT_GT(foundB, 0);
  std::cout << "[          ] " << kKills << " kills: " << halfDone << " inside the pair, " << foundA
            << " left the first record, " << foundB << " the second\n";
}
#endif

}  // namespace
}  // namespace tg::stats_test
