// The lab's numbers and its progress line, where rounding and narrow terminals could mislead.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tools/lab/MarkdownTable.h"
#include "tools/lab/Numbers.h"
#include "tools/lab/ProgressBar.h"

namespace tg::lab {
namespace {

// Only an exact 0 or 100 may print bare. At one decimal 99.98 would round to 100.0, so it becomes
// ">99.9%", while 99.94 still rounds to 99.9; at the low end 0.01 gives "<0.1%" rather than "0%".
TEST(LabText, PercentagesNeverRoundToAllOrNone) {
  const std::pair<double, const char*> cases[] = {
      {100, "100%"},     {99.98, ">99.9%"}, {99.94, "99.9%"}, {62.5, "62.5%"},
      {33.333, "33.3%"}, {0.01, "<0.1%"},   {0, "0%"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(percent(value), text) << value;
}

// Digits before the point are kept even past three: 1234.4 loses only its fraction.
TEST(LabText, TimesKeepThreeDigitsWithoutExponents) {
  const std::pair<double, const char*> cases[] = {
      {0.000312, "0.000312"}, {0.0451, "0.0451"}, {4.5, "4.5"},
      {12.34, "12.3"},        {1234.4, "1234"},   {0, "0"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(significant(value), text) << value;
}

TEST(LabText, TheProgressLineFitsTheTerminal) {
  for (int columns : {20, 50, 80, 200})
    for (int64_t done : {0, 500, 1000}) {
      // The third argument is elapsed seconds, so every nonzero count here runs at 100 games a
      // second.
      const std::string line = ProgressBar::line(done, 1000, done / 100.0, columns);
      EXPECT_LT(static_cast<int>(line.size()), columns) << columns << ": " << line;
      EXPECT_NE(line.find(std::to_string(done) + "/1000 games"), std::string::npos) << line;
    }
  const std::string half = ProgressBar::line(500, 1000, 10, 80);
  ASSERT_EQ(half[0], '[');
  const std::string bar = half.substr(1, half.find(']') - 1);
  EXPECT_GE(bar.size(), 10u);
  // Half of the games are done, so half of the bar is filled; an odd width rounds down.
  EXPECT_EQ(std::count(bar.begin(), bar.end(), '#'), static_cast<long>(bar.size() / 2)) << half;
  // 500 games in 10 seconds make 50 a second, and the 500 left need another 10 seconds.
  EXPECT_NE(half.find("50 games/s"), std::string::npos) << half;
  EXPECT_NE(half.find("0:10 left"), std::string::npos) << half;
  // With nothing played in no time there is no rate to estimate from, so the time left shows
  // dashes.
  EXPECT_NE(ProgressBar::line(0, 1000, 0, 80).find("--:-- left"), std::string::npos);
  EXPECT_NE(ProgressBar::line(1000, 1000, 20, 80).find("done"), std::string::npos);
}

}  // namespace
}  // namespace tg::lab
