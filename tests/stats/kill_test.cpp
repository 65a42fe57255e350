#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <random>
#include <string>

#include "StatsFixture.h"

namespace tg::stats_test {
namespace {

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

// A writer that saves the two records in turn, killed at random instants: after every kill each
// file holds one of the two contents whole, never a cut or mixed one.
TEST_F(StatsTest, AKilledSaveLeavesEachFileWholeOldOrNew) {
  const StatsStore quiet = StatsStore::inDirectory(dir.string(), {});
  save(stateB(), quiet);
  const std::string scoreB = scoreFile(), movesB = movesFile();
  save(stateA(), quiet);
  const std::string scoreA = scoreFile(), movesA = movesFile();
  ASSERT_NE(scoreA, scoreB);
  ASSERT_NE(movesA, movesB);

  std::mt19937 random(20240611);
  std::uniform_int_distribution<useconds_t> delay(100, 3000);
  constexpr int kKills = 200;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test runner that died
      ::close(ready[0]);
      // Tell the parent after the first save, so every kill lands inside the loop.
      for (long i = 0; i < 1000000; ++i) {
        save(i % 2 == 0 ? stateB() : stateA(), quiet);
        if (i == 0 && ::write(ready[1], "r", 1) != 1) ::_exit(2);
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    ssize_t got;
    do got = ::read(ready[0], &byte, 1);
    while (got < 0 && errno == EINTR);
    ::close(ready[0]);
    ::usleep(delay(random));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the writer never saved";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const std::string score = scoreFile(), moves = movesFile();
    ASSERT_TRUE(score == scoreA || score == scoreB) << "score file: \"" << score << "\"";
    ASSERT_TRUE(moves == movesA || moves == movesB) << "moves file of " << moves.size() << " bytes";
  }
}

}  // namespace
}  // namespace tg::stats_test
