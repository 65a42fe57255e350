// The lab's command line: what it reads, and what it refuses with status 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/lab/Options.h"

namespace tg::lab {
namespace {

// What one command line led to. An empty status means the program goes on with the options; a set
// one is the exit status to end with, 0 after help and 2 after a refusal.
struct Parsed {
  std::optional<int> status;
  Options options;
  std::string out, err;
};

// Builds argv as main receives it: the program's name first and a null pointer after the last
// argument, not counted in argc. The pointers lead into the strings of args, so args must not
// change once argv is filled.
Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "tigers-goats-lab");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Parsed p;
  char *outText = nullptr, *errText = nullptr;
  size_t outSize = 0, errSize = 0;
  std::FILE* out = open_memstream(&outText, &outSize);
  std::FILE* err = open_memstream(&errText, &errSize);
  p.status = parseOptions(static_cast<int>(args.size()), argv.data(), p.options, out, err);
  // The buffer pointers of open_memstream can be relied on only after a flush or close, so both
  // streams are closed before the text is copied. The buffers then belong to the caller, who frees
  // them.
  std::fclose(out);
  std::fclose(err);
  p.out = outText;
  p.err = errText;
  std::free(outText);
  std::free(errText);
  return p;
}

TEST(LabOptions, ReadsEveryOptionAndOrdersTheLists) {
  // Covers both ways to give a value, "--jobs 3" and "--cap=50", and the largest seed that fits 32
  // bits.
  const Parsed p = parse({"--games", "7", "--tigers", "5,1,5", "--goats", "Expert2,SEARCH3,random",
                          "--levels", "master,Beginner", "--cap=50", "--jobs", "3", "--seed",
                          "4294967295", "--out", "somewhere", "--quiet"});
  ASSERT_FALSE(p.status) << p.err;
  const Options& o = p.options;
  EXPECT_EQ(o.games, 7);
  EXPECT_EQ(o.goatMoveCap, 50);
  EXPECT_EQ(o.jobs, 3);
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.out, "somewhere");
  EXPECT_TRUE(o.quiet);
  const Plan plan = o.plan();
  // Typed as 5,1,5: the plan sorts the counts and drops the repeat. Goat players and levels are
  // likewise put in a fixed order, whatever order or case they were typed in.
  EXPECT_EQ(plan.tigerCounts(), (std::vector<int>{1, 5}));
  EXPECT_EQ(plan.goatPlayers(),
            (std::vector<GoatPlayer>{GoatPlayer::random(), GoatPlayer::search(3),
                                     GoatPlayer::expert(2)}));
  EXPECT_EQ(plan.levels(), (std::vector<engine::TigerLevel>{engine::TigerLevel::Beginner,
                                                            engine::TigerLevel::Master}));
  // 2 tiger counts x 3 goat players x 2 levels make 12 pairings, and 7 games of each make 84.
  EXPECT_EQ(plan.pairings().size(), 12u);
  EXPECT_EQ(plan.totalGames(), 84);
}

TEST(LabOptions, DefaultsPlayEveryTigerCountAndLevelOnEveryCore) {
  const Parsed p = parse({});
  ASSERT_FALSE(p.status);
  const Plan plan = p.options.plan();
  EXPECT_EQ(plan.games(), 200);
  EXPECT_EQ(plan.goatMoveCap(), 300);
  EXPECT_EQ(plan.pairings().size(), 5u * 4u * 4u);
  EXPECT_EQ(p.options.jobs, defaultJobs());
  EXPECT_EQ(p.options.out, "lab-results");
}

TEST(LabOptions, RefusesWhatItCannotRead) {
  // Each case pairs a command line with a part of its complaint. Several sit just outside a range,
  // such as 0 and 6 tigers or a seed of 4294967296, one more than 32 bits hold. A missing value
  // gets the same complaint as an unreadable one.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--games", "0"}, "--games needs an integer from 1 to 1000000"},
      {{"--games", "12x"}, "--games needs an integer"},
      {{"--games"}, "--games needs an integer"},
      {{"--tigers", "0,1"}, "'0' is not a number of tigers"},
      {{"--tigers", "6"}, "'6' is not a number of tigers"},
      {{"--tigers", "1,,2"}, "an empty item"},
      {{"--tigers", "2,"}, "an empty item"},
      {{"--goats", "search9"}, "'search9' is not a goat player"},
      {{"--goats", "search"}, "'search' is not a goat player"},
      {{"--goats", "expert0"}, "'expert0' is not a goat player"},
      {{"--goats", "clever"}, "'clever' is not a goat player"},
      {{"--levels", "expert"}, "'expert' is not a level"},
      {{"--cap", "-5"}, "--cap needs an integer"},
      {{"--jobs", "0"}, "--jobs needs an integer"},
      {{"--seed", "4294967296"}, "--seed needs an integer"},
      {{"--out", ""}, "--out needs a directory"},
      {{"--quiet=yes"}, "--quiet takes no value"},
      {{"--fast"}, "unknown option --fast"},
      {{"-j", "4"}, "unknown option -j"},
      {{"results"}, "unexpected argument results"},
  };
  for (const auto& [args, complaint] : cases) {
    const Parsed p = parse(args);
    // An empty status is unequal to 2, so a line that was wrongly accepted fails here as well.
    EXPECT_EQ(p.status, 2) << args[0];
    EXPECT_NE(p.err.find(complaint), std::string::npos) << args[0] << ": " << p.err;
    EXPECT_TRUE(p.out.empty()) << args[0];
  }
}

TEST(LabOptions, HelpListsTheOptionsAndEndsTheProgram) {
  const Parsed p = parse({"--help"});
  // Help was asked for, so it ends with 0 and goes to out, with err left empty; refusals do the
  // reverse.
  EXPECT_EQ(p.status, 0);
  for (const char* name : {"--games", "--tigers", "--goats", "--levels", "--cap", "--jobs",
                           "--seed", "--out", "--quiet"})
    EXPECT_NE(p.out.find(name), std::string::npos) << name;
  EXPECT_TRUE(p.err.empty());
}

}  // namespace
}  // namespace tg::lab
