/*
 * Splits a soak over forked processes and gathers their results in the parent. Each child plays
 * its share of the seeds through a SoakSession of its own and writes one text line a game into its
 * pipe; the parent polls the pipes, cuts the bytes into lines and adds them to one SoakTotals. The
 * end of a pipe marks the end of its worker, and the exit status then shows whether it ended well.
 * The first failure stops the polling, and the workers still running are killed and reaped.
 */
#include "tools/soak/Workers.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "tools/soak/SoakSession.h"

namespace tg::soak {

namespace {

// One line a game: "G frames outcome", or "F text" for a failure (then the worker ends).
void workerMain(const SoakOptions& o, int index, int fd) {
  const std::string folder = o.folder + "/worker-" + std::to_string(index);
  std::filesystem::create_directories(folder);
  FILE* out = fdopen(fd, "w");
  int status = 0;
  {
    // The inner scope destroys the session before its folder is removed below.
    SoakSession session(folder);
    // Striding by the number of workers shares out the seeds without overlap: with 4 workers and
    // 10 games, index 1 plays k = 1, 5 and 9.
    for (uint64_t k = static_cast<uint64_t>(index); k < o.games;
         k += static_cast<uint64_t>(o.workers)) {
      const GameResult r = session.play(o.firstSeed + static_cast<uint32_t>(k));
      if (!r.failure.empty()) {
        std::fprintf(out, "F %s\n", r.failure.c_str());
        status = 1;
        break;
      }
      std::fprintf(out, "G %llu %d\n", static_cast<unsigned long long>(r.frames),
                   static_cast<int>(r.outcome));
      // Flushed after each game, since stdio would otherwise hold the lines back until its buffer
      // filled. The failure line above needs no flush of its own, as fclose writes it out.
      std::fflush(out);
    }
  }
  std::fclose(out);
  std::filesystem::remove_all(folder);
  // Ends the child without running the exit handlers and static destructors it inherited from the
  // parent.
  _exit(status);
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string pending;
};

// The outcome is the enum's number as the worker printed it. A number outside the enum would still
// add to games and frames, but to none of the outcome counts.
void count(SoakTotals& t, uint64_t frames, int outcome) {
  ++t.games;
  t.frames += frames;
  switch (static_cast<Outcome>(outcome)) {
    case Outcome::GoatsWon:
      ++t.goatWins;
      break;
    case Outcome::TigersWon:
      ++t.tigerWins;
      break;
    case Outcome::Drawn:
      ++t.draws;
      break;
    case Outcome::Left:
      ++t.left;
      break;
    case Outcome::Stuck:
      ++t.stuck;
      break;
    case Outcome::Long:
      ++t.longGames;
      break;
  }
}

}  // namespace

SoakTotals runSoak(const SoakOptions& o, const std::function<void(const std::string&)>& out) {
  const auto began = std::chrono::steady_clock::now();
  auto seconds = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  };
  std::filesystem::create_directories(o.folder);
  std::fflush(nullptr);  // nothing buffered is written twice by the forked workers
  std::vector<Worker> workers(static_cast<size_t>(o.workers));
  for (int i = 0; i < o.workers; ++i) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
      close(fds[0]);
      // The child inherits the read ends of the workers forked before it. Left open, they would
      // keep those pipes alive after the parent had closed its own ends.
      for (int j = 0; j < i; ++j) close(workers[static_cast<size_t>(j)].fd);
      workerMain(o, i, fds[1]);
    }
    // The parent must give up its copy of the write end, or read would never report the end of the
    // pipe when the worker exits. Doing it before the next fork also keeps it out of later
    // children.
    close(fds[1]);
    workers[static_cast<size_t>(i)] = {pid, fds[0], {}};
  }

  SoakTotals t;
  uint64_t nextReport = o.reportEvery;
  size_t open = workers.size();
  while (open > 0 && t.failures == 0) {
    std::vector<pollfd> polls;
    for (const Worker& w : workers)
      if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
    // Waits without a time limit; a wait interrupted by a signal is simply begun again.
    if (poll(polls.data(), polls.size(), -1) < 0) continue;
    for (Worker& w : workers) {
      if (w.fd < 0) continue;
      bool ready = false;
      // Any event counts, not just POLLIN: a hang-up must reach read too, so that the pipe is
      // closed and `open` goes down.
      for (const pollfd& p : polls) ready = ready || (p.fd == w.fd && p.revents != 0);
      if (!ready) continue;
      char buffer[4096];
      const ssize_t n = read(w.fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(w.fd);
        w.fd = -1;
        --open;
        continue;
      }
      w.pending.append(buffer, static_cast<size_t>(n));
      // A read may stop in the middle of a line. From "G 900 0\nG 12" one line is taken, and "G
      // 12" stays in `pending` until the rest arrives.
      for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
        const std::string line = w.pending.substr(0, end);
        w.pending.erase(0, end + 1);
        if (line.rfind("F ", 0) == 0) {
          ++t.failures;
          out("FAILED: " + line.substr(2));
          continue;
        }
        unsigned long long frames = 0;
        int outcome = 0;
        if (std::sscanf(line.c_str(), "G %llu %d", &frames, &outcome) == 2)
          count(t, frames, outcome);
        if (t.games >= nextReport) {
          nextReport += o.reportEvery;
          char text[240];
          std::snprintf(
              text, sizeof text,
              "%8llu games %11llu frames %7.1f s %7.1f games/s  goats won %llu, tigers "
              "%llu, drawn %llu, left %llu, long %llu, stuck %llu",
              static_cast<unsigned long long>(t.games), static_cast<unsigned long long>(t.frames),
              seconds(), t.games / seconds(), static_cast<unsigned long long>(t.goatWins),
              static_cast<unsigned long long>(t.tigerWins),
              static_cast<unsigned long long>(t.draws), static_cast<unsigned long long>(t.left),
              static_cast<unsigned long long>(t.longGames),
              static_cast<unsigned long long>(t.stuck));
          out(text);
        }
      }
    }
  }
  int status = 0;
  for (Worker& w : workers) {
    // A pipe still open after a failure belongs to a worker stopped from here, so its death by
    // signal is not counted as another failure.
    const bool stopped = t.failures > 0 && w.fd >= 0;
    if (stopped) kill(w.pid, SIGTERM);  // only the workers started here
    if (w.fd >= 0) close(w.fd);
    waitpid(w.pid, &status, 0);
    // Catches a worker that died without an "F" line, such as by a crash: its pipe just closes,
    // and only the status tells. Once a failure is counted, the non-zero status of the worker that
    // reported it adds nothing.
    if (!stopped && t.failures == 0 && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
      ++t.failures;
      out("FAILED: worker " + std::to_string(w.pid) + " ended abnormally");
    }
  }
  t.seconds = seconds();
  return t;
}

}  // namespace tg::soak
