/*
 * Draws the box plots of game length as one SVG text. For each goat player a panel is drawn, and
 * for each level in it the games of all tiger counts are pooled, sorted and reduced to quartiles,
 * mean, extremes and capped share. The pooling finds a pairing's games through the plan's index,
 * so the results must hold the plan's games in the order of its pairings. Panels share one height
 * and one scale, which lets them be compared side by side.
 */
#include "tools/lab/LengthChart.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tools/lab/ChartStyle.h"
#include "tools/lab/MarkdownTable.h"
#include "tools/lab/Numbers.h"
#include "tools/lab/Summary.h"
#include "tools/lab/Svg.h"

namespace tg::lab {

namespace {

// The margins leave 420 - 86 - 80 = 254 units for the move axis, so with a cap of 300 a game of
// 150 moves lies 127 units right of the axis start.
constexpr double kPanelWidth = 420;
constexpr double kLeft = 86, kRight = 80, kTop = 52, kBottom = 50;
constexpr double kCappedColumn = 48;  // from the cap line to the middle of the capped shares
constexpr double kRow = 38;           // the height of one level's box

// Depends on the number of levels alone, so every panel of a chart is equally high: four levels
// give 52 + 4 * 38 + 50 = 254.
double panelHeight(const Plan& plan) {
  return kTop + kRow * static_cast<double>(plan.levels().size()) + kBottom;
}

// The games of one goat player and level: their lengths, shortest first, and how many of them
// the cap stopped (a game won on the last goat move is no capped game).
struct Lengths {
  // Ascending once lengths() has returned it; quantile() and the whiskers' ends rely on that
  // order.
  std::vector<int> moves;
  int capped = 0;
};

// Pools the games of every tiger count: 5 counts of 200 games give 1000 lengths. Capped games stay
// among the lengths, so they pull the quartiles and the mean towards the cap.
Lengths lengths(const Plan& plan, const std::vector<GameResult>& results, const GoatPlayer& goats,
                engine::TigerLevel level) {
  Lengths out;
  for (int t : plan.tigerCounts()) {
    const GameResult* games = gamesOf(plan, results, plan.indexOf(t, goats, level));
    for (int g = 0; g < plan.games(); ++g) {
      out.moves.push_back(games[g].record.goatMoves);
      if (games[g].record.outcome == engine::Outcome::Capped) ++out.capped;
    }
  }
  // The pooled runs come one tiger count after another, so they are sorted only once all are in.
  std::sort(out.moves.begin(), out.moves.end());
  return out;
}

// A plan with one tiger count names it in the heading. front() needs that one count, so the list
// must not be empty.
std::string tigersTogether(const Plan& plan) {
  const std::vector<int>& counts = plan.tigerCounts();
  if (counts.size() > 1) return "every number of tigers together";
  return std::to_string(counts.front()) + (counts.front() == 1 ? " tiger" : " tigers");
}

// Draws one goat player's panel with its top left corner at (x0, y0). SVG paints later shapes over
// earlier ones, so the background and grid come first and the boxes last.
void panel(Svg& svg, const Plan& plan, const std::vector<GameResult>& results,
           const GoatPlayer& goats, double x0, double y0) {
  using namespace chart;
  const double height = panelHeight(plan);
  svg.rect(x0, y0, kPanelWidth, height, kPanel, {kBorder, 1, ""});
  svg.text(x0 + kPanelWidth / 2, y0 + 24, goatsTitle(goats),
           {.size = 15, .colour = kText, .anchor = "middle", .bold = true});
  const double left = x0 + kLeft, right = x0 + kPanelWidth - kRight;
  const double top = y0 + kTop, bottom = y0 + height - kBottom;
  const int cap = plan.goatMoveCap();
  // Moves to x: 0 falls on the left edge and the cap on the right edge. The cap must be above 0,
  // which the command line ensures by taking no less than 1.
  const auto xOf = [&](double moves) { return left + (right - left) * moves / cap; };

  for (int v : ticks(cap, 6)) {
    svg.line(xOf(v), top, xOf(v), bottom, {kGrid, 1, ""});
    svg.line(xOf(v), bottom, xOf(v), bottom + 5, {kAxis, 1, ""});
    // With a cap of 300 the label needs 25 moves of room: a tick at 250 keeps its number, one at
    // 280 would keep only its line.
    if (cap - v >= cap / 12)  // the cap's own label stands there
      svg.text(xOf(v), bottom + 20, std::to_string(v),
               {.size = 12, .colour = kMuted, .anchor = "middle"});
  }
  svg.line(left, bottom, right, bottom, {kAxis, 1, ""});
  svg.text((left + right) / 2, bottom + 40, "goat moves per game",
           {.size = 13, .colour = kText, .anchor = "middle"});
  svg.line(xOf(cap), top - 12, xOf(cap), bottom + 5, {kText, 1.5, "5 3"});
  svg.text(xOf(cap), bottom + 20, std::to_string(cap),
           {.size = 12, .colour = kText, .anchor = "middle", .bold = true});
  svg.text(xOf(cap), top - 16, "cap",
           {.size = 12, .colour = kText, .anchor = "middle", .bold = true});
  svg.text(xOf(cap) + kCappedColumn, top - 16, "capped",
           {.size = 12, .colour = kMuted, .anchor = "middle"});

  // A row per level in the plan's order, weakest at the top; the first row's middle lies half a
  // row, 19 units, below the plot's top.
  for (size_t row = 0; row < plan.levels().size(); ++row) {
    const engine::TigerLevel level = plan.levels()[row];
    const Lengths games = lengths(plan, results, goats, level);
    const std::vector<int>& moves = games.moves;
    const double mid = top + kRow * (static_cast<double>(row) + 0.5);
    svg.text(left - 10, mid + 4.5, engine::levelName(level),
             {.size = 13, .colour = kText, .anchor = "end"});
    // Without games the row shows its label only; going on would divide by zero and read the ends
    // of an empty list.
    if (moves.empty()) continue;
    const double q1 = quantile(moves, 0.25), median = quantile(moves, 0.5),
                 q3 = quantile(moves, 0.75);
    const double mean =
        std::accumulate(moves.begin(), moves.end(), 0.0) / static_cast<double>(moves.size());
    const double cappedPct = 100.0 * games.capped / static_cast<double>(moves.size());
    svg.text(xOf(cap) + kCappedColumn, mid + 4.5, percent(cappedPct),
             {.size = 12, .colour = kText, .anchor = "middle"});
    const std::string colour = levelColour(level);
    // The exact figures go into the group's text, since the shapes alone show them only roughly.
    svg.beginGroup(std::string(engine::levelName(level)) + ": median " + significant(median) +
                   ", middle half " + significant(q1) + " to " + significant(q3) + ", mean " +
                   significant(mean) + ", " + std::to_string(moves.front()) + " to " +
                   std::to_string(moves.back()) + ", " + percent(cappedPct) + " capped");
    const double half = kRow * 0.3;
    // The whisker is one line over the whole range, from shortest to longest game; the box drawn
    // next covers its middle.
    svg.line(xOf(moves.front()), mid, xOf(moves.back()), mid, {colour, 1.5, ""});
    for (int end : {moves.front(), moves.back()})
      svg.line(xOf(end), mid - half / 2, xOf(end), mid + half / 2, {colour, 1.5, ""});
    // When the quartiles coincide, as when most games reach the cap, the box would have no width;
    // 1.5 units keep it visible.
    const double boxWidth = std::max(xOf(q3) - xOf(q1), 1.5);
    svg.rect(xOf(q1), mid - half, boxWidth, 2 * half, kPanel);  // hides the whisker inside
    // This coat is translucent, so without the opaque one under it the whisker would show through.
    svg.rect(xOf(q1), mid - half, boxWidth, 2 * half, colour, {colour, 1.5, ""}, 0.3);
    svg.line(xOf(median), mid - half, xOf(median), mid + half, {colour, 3, ""});
    svg.circle(xOf(mean), mid, 3.5, "#ffffff", {colour, 1.5, ""});
    svg.endGroup();
  }
}

}  // namespace

// Interpolates linearly between the two values around position q * (size - 1). For 10, 20, 30, 40
// and q = 0.25 the position is 0.75, which gives 10 * 0.25 + 20 * 0.75 = 17.5.
double quantile(const std::vector<int>& sorted, double q) {
  if (sorted.empty()) return 0;
  const double at = q * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<size_t>(std::floor(at));
  // At q = 1 the position is the last value itself, and the one above it would lie past the end.
  const size_t above = std::min(below + 1, sorted.size() - 1);
  const double f = at - static_cast<double>(below);
  return sorted[below] * (1 - f) + sorted[above] * f;
}

// The heading counts the games behind each box as games per pairing times tiger counts, 200 * 5 =
// 1000 by default, which matches what lengths() pools.
std::string lengthChart(const Plan& plan, const std::vector<GameResult>& results) {
  const chart::Grid grid = chart::gridOf(static_cast<int>(plan.goatPlayers().size()), 3);
  const double height = panelHeight(plan);
  Svg svg(grid.width(kPanelWidth), grid.height(height), chart::kPage);
  chart::header(
      svg, "How long the games were",
      {"Goat moves per game, " +
           std::to_string(plan.games() * static_cast<int>(plan.tigerCounts().size())) +
           " games per box (" + tigersTogether(plan) + "), seed " + std::to_string(plan.seed()),
       "Box: the middle half of the games; bar: median; dot: mean; whiskers: shortest "
       "to longest"});
  for (size_t i = 0; i < plan.goatPlayers().size(); ++i) {
    const int n = static_cast<int>(i);
    panel(svg, plan, results, plan.goatPlayers()[i], grid.left(n, kPanelWidth),
          grid.top(n, height));
  }
  return svg.str();
}

}  // namespace tg::lab
