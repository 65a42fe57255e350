/*
 * Describes the lab's command line as a table of options and hands it to the shared parser. Each
 * option carries a function that reads its text, stores the value in the caller's options and
 * returns an empty string, or returns a complaint and stores nothing. Integers and lists share two
 * helpers that build these functions or do their reading. An option that is not given leaves the
 * default already in place.
 */
#include "tools/lab/Options.h"

#include <thread>

#include "app/CommandLine.h"

#ifndef TG_VERSION
// Used when the build defines no version of its own.
#define TG_VERSION "0"
#endif

namespace tg::lab {

namespace {

const char* const kSummary =
    "Play the tigers' levels against the goat players on every core, for each number of tigers,\n"
    "and write what came of it: results.csv (a row per game), summary.csv (a row per pairing),\n"
    "table.md (the win rates as a Markdown table), winrate.svg and length.svg (charts).\n";

const char* const kEpilogue =
    "Each game's seed comes from --seed, the pairing and the game's number alone, so a run gives\n"
    "the same games with any number of jobs. Goat players: random, careful, searchD, goats that\n"
    "search D plies (1 to 8) judging by goats taken and the tigers' room, or expertD, goats that\n"
    "search D plies judging as the searching tigers do. Levels: beginner, classic, strong, "
    "master.\n";

// The items of a comma-separated list, each read by `read`; a complaint about the first that
// does not read, or about an empty list.
template <typename T, typename Read>
std::string readList(const std::string& option, const std::string& text, const std::string& what,
                     Read read, std::vector<T>& out) {
  // Items gather here and replace `out` only once the whole list has read, so a complaint leaves
  // the old list whole. The given list takes the place of the default: "2" for the tigers gives
  // just 2, not 2 added to 1 to 5.
  std::vector<T> items;
  size_t start = 0;
  while (true) {
    // After the last comma this is npos, and the length computed from it below is so large that
    // substr stops at the end of the text.
    const size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma - start);
    const std::optional<T> value = read(item);
    // The complaints run from the special case to the general one. An empty text is also one empty
    // item, so it has to be tested first; "1,,3" then gets the second complaint and "1,x" the
    // third.
    if (!value && text.empty()) return "--" + option + " needs " + what + ", separated by commas";
    if (!value && item.empty()) return "--" + option + ": an empty item in '" + text + "'";
    if (!value) return "--" + option + ": '" + item + "' is not " + what;
    items.push_back(*value);
    if (comma == std::string::npos) break;
    // After a trailing comma this equals the text's size, which find and substr both accept, so
    // "1," goes round once more with an empty item and is refused.
    start = comma + 1;
  }
  // Order and repeats are kept here: "3,1,3" stays three items until Plan sorts it to 1, 3.
  out = std::move(items);
  return "";
}

// The returned function runs after this call has ended, so it holds its own copy of the name and
// bounds. It keeps only a reference to `target`, which must outlive the option.
cli::Option integerOption(const std::string& name, const std::string& help, int64_t min,
                          int64_t max, int& target) {
  return {name, "N", help, [name, min, max, &target](const std::string& v) -> std::string {
            const std::optional<int64_t> n = cli::integer(v, min, max);
            if (!n)
              return "--" + name + " needs an integer from " + std::to_string(min) + " to " +
                     std::to_string(max);
            // The narrowing loses nothing as long as the bounds fit an int; the largest one passed
            // below is 1,000,000.
            target = static_cast<int>(*n);
            return "";
          }};
}

}  // namespace

// The standard library may report 0 cores when it cannot tell, hence the fallback to one job.
int defaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int>(cores) : 1;
}

// The functions in the table write straight into `options` by reference, which is enough because
// the table lives only for this call. The parser's answer, to go on or to exit with a status, is
// passed on unchanged.
std::optional<int> parseOptions(int argc, char** argv, Options& options, std::FILE* out,
                                std::FILE* err) {
  using cli::Option;
  const cli::Program program{
      "tigers-goats-lab",
      TG_VERSION,
      kSummary,
      kEpilogue,
      {
          integerOption("games", "games of each pairing (default 200)", 1, 1'000'000,
                        options.games),
          Option{"tigers", "LIST", "numbers of tigers, 1 to 5 (default 1,2,3,4,5)",
                 [&](const std::string& v) {
                   return readList<int>(
                       "tigers", v, "a number of tigers from 1 to 5",
                       [](const std::string& item) -> std::optional<int> {
                         const auto n = cli::integer(item, 1, engine::kMaxTigers);
                         if (!n) return std::nullopt;
                         return static_cast<int>(*n);
                       },
                       options.tigers);
                 }},
          Option{"goats", "LIST", "goat players (default random,careful,search4,expert4)",
                 [&](const std::string& v) {
                   return readList<GoatPlayer>(
                       "goats", v,
                       "a goat player (random, careful, search1 to search8, expert1 to expert8)",
                       GoatPlayer::fromName, options.goats);
                 }},
          Option{"levels", "LIST", "tiger levels (default beginner,classic,strong,master)",
                 [&](const std::string& v) {
                   return readList<engine::TigerLevel>(
                       "levels", v, "a level (beginner, classic, strong, master)",
                       [](const std::string& item) -> std::optional<engine::TigerLevel> {
                         engine::TigerLevel level{};
                         // The level is filled in through the reference, so it counts only when
                         // the name was known.
                         if (!engine::levelFromName(item, level)) return std::nullopt;
                         return level;
                       },
                       options.levels);
                 }},
          integerOption("cap", "goat moves after which a game stops (default 300)", 1, 10'000,
                        options.goatMoveCap),
          integerOption("jobs", "games played at once (default: one per core)", 1, 1024,
                        options.jobs),
          Option{"seed", "N", "seed of the whole run, 0 to 4294967295 (default 1)",
                 [&](const std::string& v) -> std::string {
                   // Read as 64 bits because the top value, 4294967295, does not fit a signed
                   // 32-bit integer; within these bounds the cast to uint32_t is exact.
                   const std::optional<int64_t> seed = cli::integer(v, 0, 0xFFFFFFFFLL);
                   if (!seed) return "--seed needs an integer from 0 to 4294967295";
                   options.seed = static_cast<uint32_t>(*seed);
                   return "";
                 }},
          Option{"out", "DIR", "write the files into DIR, created if missing (default lab-results)",
                 [&](const std::string& v) -> std::string {
                   // An empty name is refused here, before any game has been played.
                   if (v.empty()) return "--out needs a directory";
                   options.out = v;
                   return "";
                 }},
          Option{"quiet", "", "print nothing but errors",
                 [&](const std::string&) -> std::string {
                   options.quiet = true;
                   return "";
                 }},
      },
  };
  return cli::parse(program, argc, argv, out, err);
}

}  // namespace tg::lab
