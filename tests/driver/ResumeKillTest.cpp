// The real driver program killed with SIGKILL at random instants of a game it keeps: the folder
// holds the position of its last finished move, or none before the first, never a cut file, and a
// new run plays on from exactly that position with the game counted once. 20 kills here;
// TG_RESUME_KILLS=200 (or any count) runs more.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/driver/DriverProgram.h"
#include "tests/driver/DriverSession.h"

namespace tg::testing {
namespace {

using json::Value;
constexpr uint32_t kSeed = 11;
constexpr int kTigers = 3;
constexpr int kMoves = 10;

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The game that every killed run plays: its command lines, and for each the kept file after it
// (empty for none) with the snapshot of the frame that wrote it.
struct Reference {
  std::vector<std::string> lines;
  std::vector<std::string> keptAfter;
  std::vector<std::pair<std::string, Value>> states;
  const Value* stateOf(const std::string& file) const {
    for (const auto& [text, state] : states)
      if (text == file) return &state;
    return nullptr;
  }
};

Reference playReference() {
  Reference ref;
  Session g(60, kSeed);
  auto send = [&](const std::string& line) {
    g.ok(line);
    ref.lines.push_back(line);
    const Value f = g.ok("files")["SavedGame.txt"];
    const std::string now = f.isNull() ? "" : f.asString();
    if (!now.empty() && (ref.states.empty() || ref.states.back().first != now))
      ref.states.emplace_back(now, g.state());
    ref.keptAfter.push_back(now);
  };
  for (const char* line : {"resume on", "run 3", "click Start", "click 3", "run 3"}) send(line);
  (void)kTigers;
  for (int m = 0; m < kMoves && !g.state()["GameOver"].asBool(); ++m) {
    bool moved = false;
    const Value s = g.state();
    for (const Value& piece : s["pieces"].asArray()) {
      if (moved || piece["tag"].asString() != "Goat") continue;
      const Point from{piece["row"].asInt(), piece["col"].asInt()};
      send(Session::tapLine(from));
      const Value after = g.state();
      for (const Value& to : after["TempGoatCells"].asArray()) {
        const Point p{to[0].asInt(), to[1].asInt()};
        if (moved || counts(after, p) != Value::array().push(0).push(0)) continue;
        send(Session::tapLine(p));
        moved = true;
      }
    }
    if (!moved) break;
    for (int i = 0; i < 600 && !Session::goatsTurn(g.state()); ++i) send("frame");
  }
  return ref;
}

struct Killed {
  size_t answered = 0;  // the commands whose replies came before the kill
};

// Starts the driver on the folder with the whole script on its input, kills it `after` from now,
// and counts the replies it had given.
Killed runAndKill(const std::string& dir, const std::string& script,
                  std::chrono::microseconds after) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {};
  const std::string seed = std::to_string(kSeed);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[1]);
    close(out[0]);
    execl(TG_DRIVER_PATH, TG_DRIVER_PATH, "--data-dir", dir.c_str(), "--seed", seed.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  std::string replies;
  std::thread reader([&] {
    char buf[65536];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) replies.append(buf, size_t(n));
  });
  std::thread writer([&] {
    size_t done = 0;
    while (done < script.size()) {
      const ssize_t n = write(in[1], script.data() + done, script.size() - done);
      if (n <= 0) break;
      done += size_t(n);
    }
  });
  std::this_thread::sleep_for(after);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  writer.join();
  close(in[1]);
  reader.join();
  close(out[0]);
  Killed k;
  for (char c : replies) k.answered += c == '\n';
  // The greeting is no reply.
  if (k.answered > 0) --k.answered;
  return k;
}

TEST(ResumeKill, AKilledGamePlaysOnFromItsLastFinishedMove) {
  signal(SIGPIPE, SIG_IGN);
  const Reference ref = playReference();
  ASSERT_GE(ref.states.size(), 8u) << "the game keeps a position after every course";
  std::string script;
  for (const std::string& line : ref.lines) script += line + "\n";

  // How long the whole game takes the program here, so that the kills spread over all of it.
  const auto start = std::chrono::steady_clock::now();
  {
    TempDir dir;
    Outcome whole =
        runDriver("--data-dir '" + dir.path() + "' --seed " + std::to_string(kSeed), script);
    ASSERT_EQ(whole.status, 0);
    ASSERT_EQ(whole.lines.size(), ref.lines.size() + 1);
  }
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);

  const char* wanted = std::getenv("TG_RESUME_KILLS");
  const int kills = wanted ? std::max(1, std::atoi(wanted)) : 20;
  const uint32_t seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int64_t> when(0, span.count());
  int resumed = 0;
  for (int i = 0; i < kills; ++i) {
    SCOPED_TRACE("kill " + std::to_string(i) + " of the random seed " + std::to_string(seed));
    TempDir dir;
    const Killed k = runAndKill(dir.path(), script, std::chrono::microseconds(when(random)));
    ASSERT_LE(k.answered, ref.lines.size());
    const std::optional<std::string> kept = readFile(dir.path() + "/SavedGame.txt");
    // What the answered commands had kept, or what the one under way kept as it was killed.
    const std::string before = k.answered == 0 ? "" : ref.keptAfter[k.answered - 1];
    const std::string during = k.answered < ref.lines.size() ? ref.keptAfter[k.answered] : before;
    const std::string found = kept.value_or("");
    EXPECT_TRUE(found == before || found == during) << "after " << k.answered << " replies:\n"
                                                    << found;
    EXPECT_FALSE(readFile(dir.path() + "/Score.txt")) << "an unfinished game counts nothing";

    const Outcome next = runDriver("--data-dir '" + dir.path() + "'",
                                   "resume on\nrun 3\nclick Start\nclick 1\nrun 3\nstate\n"
                                   "click ContinueGame\nstate\n");
    ASSERT_EQ(next.lines.size(), 9u);
    const Value asked = *json::parse(next.lines[6]);
    const Value played = *json::parse(next.lines[8]);
    EXPECT_EQ(asked["continueCard"], Value(kept.has_value()));
    if (!kept) continue;
    const Value* expected = ref.stateOf(*kept);
    ASSERT_NE(expected, nullptr);
    Value a = played, b = *expected;
    EXPECT_EQ(a.set("time", 0).set("frame", 0), b.set("time", 0).set("frame", 0));
    EXPECT_EQ(played["stats"]["AttemptAmt"], Value(1)) << "counted once";
    ++resumed;
  }
  std::printf("%d of %d kills left a game to play on\n", resumed, kills);
}

}  // namespace
}  // namespace tg::testing
