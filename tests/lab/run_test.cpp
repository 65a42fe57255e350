// Whole runs of the lab on a few games: the files it writes, and games that do not depend on the
// number of jobs or on the other pairings of the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/TempDir.h"
#include "tools/lab/Lab.h"
#include "tools/lab/Runner.h"

namespace tg::lab {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The whole file, byte for byte; a missing file gives an empty string, so the tests fail on its
// content.
std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The rows of a CSV file, its header first.
Rows readCsv(const std::filesystem::path& path) {
  Rows rows;
  std::istringstream in(readText(path));
  for (std::string line; std::getline(in, line);) {
    // Splits at every comma and knows no quoting. An empty field after a final comma is dropped,
    // so a row whose last column is empty comes out one field short.
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    rows.push_back(fields);
  }
  return rows;
}

// Every tag of an SVG file closed in order: what a browser needs to show it at all.
::testing::AssertionResult wellFormedSvg(const std::string& svg) {
  if (svg.rfind("<svg", 0) != 0) return ::testing::AssertionFailure() << "does not start <svg";
  // Newlines may follow the closing tag: the six characters ending at the last one that is no
  // newline must be "</svg>".
  if (svg.size() < 7 || svg.compare(svg.find_last_not_of('\n') - 5, 6, "</svg>") != 0)
    return ::testing::AssertionFailure() << "does not end with </svg>";
  // The names of the elements still open, innermost last; a closing tag must match the last one.
  std::vector<std::string> open;
  for (size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
    const size_t end = svg.find('>', at);
    if (end == std::string::npos) return ::testing::AssertionFailure() << "a tag left open";
    const std::string tag = svg.substr(at + 1, end - at - 1);
    // A ">" inside a quoted value cuts the tag short and leaves an odd number of quotes. A stray
    // "<" in text swallows the next tag: "a<b</text>" gives the tag "b</text".
    if (std::count(tag.begin(), tag.end(), '"') % 2 != 0 || tag.find('<') != std::string::npos)
      return ::testing::AssertionFailure() << "broken tag <" << tag << ">";
    // The comparison counts as 1 for a closing tag and skips its slash. The search starts at 1 for
    // the same reason: "/g" gives "g", and "line/" gives "line".
    const std::string name =
        tag.substr(tag[0] == '/', tag.find_first_of(" />", 1) - (tag[0] == '/'));
    if (tag[0] == '/') {
      if (open.empty() || open.back() != name)
        return ::testing::AssertionFailure() << "</" << name << "> closes nothing open";
      open.pop_back();
    } else if (tag.back() != '/') {
      // A tag ending in a slash closes itself and never goes on the stack.
      open.push_back(name);
    }
    // The text between this tag and the next. After the last tag the length is 0, since the end of
    // the file was checked above.
    const size_t next = svg.find('<', end);
    const std::string text = svg.substr(end + 1, next == std::string::npos ? 0 : next - end - 1);
    for (size_t amp = text.find('&'); amp != std::string::npos; amp = text.find('&', amp + 1))
      if (text.find(';', amp) == std::string::npos)
        return ::testing::AssertionFailure() << "a bare & in " << text;
  }
  if (!open.empty()) return ::testing::AssertionFailure() << "<" << open.back() << "> not closed";
  return ::testing::AssertionSuccess();
}

// A run of 3 games per pairing, short and with every kind of player, into a folder of its own.
Options smallRun(const std::string& out, int jobs) {
  // 2 tiger counts x 3 goat players x 3 levels make 18 pairings and 54 games. The seed keeps its
  // default, so runs that differ only in jobs can be compared game by game.
  Options o;
  o.games = 3;
  o.tigers = {1, 4};
  o.goats = {GoatPlayer::random(), GoatPlayer::careful(), GoatPlayer::search(1)};
  o.levels = {engine::TigerLevel::Beginner, engine::TigerLevel::Classic,
              engine::TigerLevel::Strong};
  o.goatMoveCap = 30;
  o.jobs = jobs;
  o.out = out;
  o.quiet = true;
  return o;
}

// The run on 3 jobs, made once for the suite.
class LabRun : public ::testing::Test {
 protected:
  // The tests of the suite share this folder and only read from it, so their order does not
  // matter. A test that needs another run makes its own folder.
  static void SetUpTestSuite() {
    dir_ = new tgtest::TempDir("tg-lab-run");
    ASSERT_EQ(runLab(smallRun(dir_->path() + "/out", 3)), 0);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::filesystem::path file(const std::string& name) { return *dir_ / ("out/" + name); }

  static tgtest::TempDir* dir_;
};
tgtest::TempDir* LabRun::dir_ = nullptr;

TEST_F(LabRun, WritesARowPerGameAndPerPairingInAFixedOrder) {
  const Rows results = readCsv(file("results.csv"));
  // The header and 54 games. The first and last rows below pin the order: tigers change slowest,
  // then goat players, then levels, and the game number, 0 to 2, fastest.
  ASSERT_EQ(results.size(), 1u + 2 * 3 * 3 * 3);
  EXPECT_EQ(results[0].size(), 12u);
  EXPECT_EQ(results[0][0], "tigers");
  EXPECT_EQ(results[0][11], "tiger_ms_max");
  const std::vector<std::string> first = {"1", "random", "beginner", "0"};
  EXPECT_EQ(std::vector<std::string>(results[1].begin(), results[1].begin() + 4), first);
  const std::vector<std::string> last = {"4", "search1", "strong", "2"};
  EXPECT_EQ(std::vector<std::string>(results.back().begin(), results.back().begin() + 4), last);
  std::set<std::string> seeds;
  for (size_t i = 1; i < results.size(); ++i) {
    EXPECT_EQ(results[i].size(), 12u) << i;
    seeds.insert(results[i][4]);
  }
  // A set drops repeats, so it is as large as the number of games only if no two share a seed.
  EXPECT_EQ(seeds.size(), results.size() - 1) << "two games with one seed";

  const Rows summary = readCsv(file("summary.csv"));
  ASSERT_EQ(summary.size(), 1u + 2 * 3 * 3);
  EXPECT_EQ(summary[0][4], "tigers_win_pct");
  // The table: a header and a rule, then a row per goat player and level.
  const std::string table = readText(file("table.md"));
  // Nine of the 13 lines are the 3 goat players x 3 levels; the two tiger counts add no rows.
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 2 + 2 + 3 * 3);
  EXPECT_NE(table.find("| careful | Strong |"), std::string::npos);
}

TEST_F(LabRun, SummaryAgreesWithTheGames) {
  const Rows results = readCsv(file("results.csv"));
  const Rows summary = readCsv(file("summary.csv"));
  // Recounts the games from results.csv, keyed by tigers, goat player and level joined together,
  // then by the outcome in column 5. The summary is checked against this count and not against the
  // lab's own sums.
  std::map<std::string, std::map<std::string, int>> outcomes;  // by pairing
  for (size_t i = 1; i < results.size(); ++i)
    ++outcomes[results[i][0] + results[i][1] + results[i][2]][results[i][5]];
  for (size_t i = 1; i < summary.size(); ++i) {
    const std::vector<std::string>& row = summary[i];
    EXPECT_EQ(row[3], "3");
    double sum = 0;
    for (int column = 4; column <= 7; ++column) sum += std::strtod(row[column].c_str(), nullptr);
    // Four percentages, each off by up to 0.005 from rounding to hundredths, can miss 100 by 0.02
    // together: three outcomes of one game each give 33.33 x 3 = 99.99.
    EXPECT_NEAR(sum, 100, 0.021) << i;
    const std::map<std::string, int>& counted = outcomes[row[0] + row[1] + row[2]];
    const auto pctOf = [&](const char* outcome) {
      // An outcome that no game of the pairing had is absent from the map and counts as zero.
      const auto it = counted.find(outcome);
      return 100.0 * (it == counted.end() ? 0 : it->second) / 3;
    };
    EXPECT_NEAR(std::strtod(row[4].c_str(), nullptr), pctOf("tigers"), 0.006) << i;
    EXPECT_NEAR(std::strtod(row[5].c_str(), nullptr), pctOf("goats"), 0.006) << i;
    EXPECT_NEAR(std::strtod(row[6].c_str(), nullptr), pctOf("capped"), 0.006) << i;
    EXPECT_LE(std::strtod(row[8].c_str(), nullptr), 30) << "the cap";
  }
}

TEST_F(LabRun, ChartsAreWholeSvgPictures) {
  for (const char* name : {"winrate.svg", "length.svg"}) {
    const std::string svg = readText(file(name));
    EXPECT_TRUE(wellFormedSvg(svg)) << name;
    for (const char* label : {"Beginner", "Classic", "Strong", "random goats", "careful goats",
                              "goats searching 1 ply"})
      EXPECT_NE(svg.find(label), std::string::npos) << name << " " << label;
  }
  EXPECT_NE(readText(file("winrate.svg")).find(">100%</text>"), std::string::npos);
  EXPECT_NE(readText(file("length.svg")).find(">cap</text>"), std::string::npos);
}

// Tests the checker itself, since one that accepted everything would make the chart test
// worthless. The broken pictures cover an element left open, a close without an open, a stray "<",
// a bare "&", an unclosed quote and a wrong root.
TEST(SvgCheck, CatchesBrokenPictures) {
  EXPECT_TRUE(wellFormedSvg("<svg a=\"1\"><g><title>x &amp; y</title></g><line/></svg>\n"));
  for (const char* broken :
       {"<svg><g></svg>", "<svg></g></svg>", "<svg><text>a<b</text></svg>",
        "<svg><text>a & b</text></svg>", "<svg a=\"1><line/></svg>", "<g></g>"})
    EXPECT_FALSE(wellFormedSvg(broken)) << broken;
}

// The columns of a game that the clock does not decide.
std::vector<std::string> withoutTimes(const Rows& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) {
    std::string line;
    // Leaves out the last two columns, which hold times. Adding 2 to i, rather than taking 2 from
    // the unsigned size, keeps a row shorter than that from wrapping round.
    for (size_t i = 0; i + 2 < row.size(); ++i) line += row[i] + ",";
    out.push_back(line);
  }
  return out;
}

TEST_F(LabRun, OneJobPlaysTheSameGamesAsThree) {
  tgtest::TempDir dir("tg-lab-one-job");
  ASSERT_EQ(runLab(smallRun(dir.path(), 1)), 0);
  // Rows are compared in file order, so games that finish in another order on several jobs must
  // still be written in the plan's order.
  EXPECT_EQ(withoutTimes(readCsv(dir / "results.csv")), withoutTimes(readCsv(file("results.csv"))));
}

TEST(LabGames, AGameDoesNotDependOnTheRestOfTheRun) {
  const Plan both({1, 3}, {GoatPlayer::careful()}, {engine::TigerLevel::Classic}, 4, 60, 5);
  const Plan alone({3}, {GoatPlayer::careful()}, {engine::TigerLevel::Classic}, 4, 60, 5);
  const std::vector<GameResult> a = playPlan(both, 2), b = playPlan(alone, 1);
  ASSERT_EQ(a.size(), 8u);
  ASSERT_EQ(b.size(), 4u);
  for (int g = 0; g < 4; ++g) {
    // In the larger plan the four games with one tiger come first, so game g with three tigers is
    // at 4 + g there and at g in the smaller plan.
    const engine::GameRecord &x = a[4 + static_cast<size_t>(g)].record,
                             &y = b[static_cast<size_t>(g)].record;
    EXPECT_EQ(a[4 + static_cast<size_t>(g)].seed, b[static_cast<size_t>(g)].seed);
    EXPECT_EQ(x.outcome, y.outcome);
    EXPECT_EQ(x.plies, y.plies);
    EXPECT_EQ(x.goatsTaken, y.goatsTaken);
  }
  // Only the run's seed differs, 6 for 5, and that alone must change the seed of the first game.
  const Plan reseeded({3}, {GoatPlayer::careful()}, {engine::TigerLevel::Classic}, 4, 60, 6);
  EXPECT_NE(reseeded.gameSeed(reseeded.pairings()[0], 0), alone.gameSeed(alone.pairings()[0], 0));
}

TEST(LabRunFailure, SaysWhenTheFolderCannotBeMade) {
  tgtest::TempDir dir("tg-lab-blocked");
  // A plain file stands where the output path needs a folder, so "file/out" cannot be created.
  std::ofstream(dir / "file") << "in the way";
  Options o = smallRun((dir / "file").string() + "/out", 2);
  o.goats = {GoatPlayer::random()};
  o.levels = {engine::TigerLevel::Classic};
  char* text = nullptr;
  size_t size = 0;
  std::FILE* err = open_memstream(&text, &size);
  // Status 1 is a run that failed, apart from the 2 of a refused command line.
  EXPECT_EQ(runLab(o, err), 1);
  std::fclose(err);
  EXPECT_NE(std::string(text).find("cannot create"), std::string::npos) << text;
  std::free(text);
}

}  // namespace
}  // namespace tg::lab
