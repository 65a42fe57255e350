/*
 * Draws one panel per goat player into a single SVG picture. winRateChart() sizes the picture from
 * the grid, writes the shared header and calls panel() for each player; a panel maps percentages
 * and tiger counts to pixels, draws its axes and then the levels' lines and markers over them.
 * Cells are looked up with plan.indexOf(), so `tallies` must be in the plan's order, as
 * tallyPairings() returns them.
 */
#include "tools/lab/WinRateChart.h"

#include "tools/lab/ChartStyle.h"
#include "tools/lab/MarkdownTable.h"
#include "tools/lab/Svg.h"

namespace tg::lab {

namespace {

constexpr double kPanelWidth = 330, kPanelHeight = 262;
// The plot inside a panel.
constexpr double kLeft = 62, kRight = 18, kTop = 40, kBottom = 50;
constexpr double kInset = 18;   // between the plot's sides and the first and last tiger counts
constexpr double kAside = 5.5;  // between the points of two levels at one tiger count

void panel(Svg& svg, const Plan& plan, const std::vector<Tally>& tallies, const GoatPlayer& goats,
           double x0, double y0) {
  using namespace chart;
  svg.rect(x0, y0, kPanelWidth, kPanelHeight, kPanel, {kBorder, 1, ""});
  svg.text(x0 + kPanelWidth / 2, y0 + 24, goatsTitle(goats),
           {.size = 15, .colour = kText, .anchor = "middle", .bold = true});
  // The plot's box in picture coordinates: for a panel at 0, 0 it runs from 62 to 312 across and
  // from 40 to 212 down.
  const double left = x0 + kLeft, right = x0 + kPanelWidth - kRight;
  const double top = y0 + kTop, bottom = y0 + kPanelHeight - kBottom;
  // SVG's y grows downwards, so 0% lies at `bottom`: with the plot from 40 to 212, 50% falls at
  // 126.
  const auto yOf = [&](double pct) { return bottom - (bottom - top) * pct / 100; };

  for (int pct = 0; pct <= 100; pct += 25) {
    svg.line(left, yOf(pct), right, yOf(pct), {pct == 0 ? kAxis : kGrid, 1, ""});
    svg.text(left - 8, yOf(pct) + 4.5, std::to_string(pct) + "%",
             {.size = 12, .colour = kMuted, .anchor = "end"});
  }
  svg.text(x0 + 16, (top + bottom) / 2, "tigers' wins",
           {.size = 13, .colour = kText, .anchor = "middle", .rotate = -90});

  const std::vector<int>& counts = plan.tigerCounts();
  // The plan must hold at least one tiger count, since front() and back() need an element.
  const int first = counts.front(), last = counts.back();
  const auto xOf = [&](int tigers) {
    // A single count leaves no range to divide by and goes in the middle. Otherwise counts are
    // spaced by value: for 1 to 5 in a plot from 62 to 312, 1 lies at 80, 3 at 187 and 5 at 294.
    if (first == last) return (left + right) / 2;
    return left + kInset + (right - left - 2 * kInset) * (tigers - first) / (last - first);
  };
  for (int t : counts) {
    svg.line(xOf(t), bottom, xOf(t), bottom + 5, {kAxis, 1, ""});
    svg.text(xOf(t), bottom + 20, std::to_string(t),
             {.size = 12, .colour = kMuted, .anchor = "middle"});
  }
  svg.text((left + right) / 2, bottom + 40, "number of tigers",
           {.size = 13, .colour = kText, .anchor = "middle"});

  // Each level a little aside, so that levels with the same rate all show.
  const double levels = static_cast<double>(plan.levels().size());
  for (size_t l = 0; l < plan.levels().size(); ++l) {
    const engine::TigerLevel level = plan.levels()[l];
    // The offsets are centred on the tick: three levels get -5.5, 0 and 5.5 pixels, a lone level
    // 0.
    const double aside = kAside * (static_cast<double>(l) - (levels - 1) / 2);
    Svg::Points points;
    for (int t : counts) {
      const Tally& cell = tallies[plan.indexOf(t, goats, level)];
      points.emplace_back(xOf(t) + aside, yOf(cell.pct(cell.tigersWin)));
    }
    svg.polyline(points, {levelColour(level), 2.5, ""});
    // The markers follow the line so that they cover it, each in a group of its own to carry its
    // tooltip.
    for (size_t i = 0; i < counts.size(); ++i) {
      const Tally& cell = tallies[plan.indexOf(counts[i], goats, level)];
      svg.beginGroup(std::string(engine::levelName(level)) + ", " + std::to_string(counts[i]) +
                     (counts[i] == 1 ? " tiger: " : " tigers: ") +
                     percent(cell.pct(cell.tigersWin)) + " won, " + percent(cell.pct(cell.capped)) +
                     " capped");
      marker(svg, level, points[i].first, points[i].second);
      svg.endGroup();
    }
  }
}

}  // namespace

std::string winRateChart(const Plan& plan, const std::vector<Tally>& tallies) {
  const chart::Grid grid = chart::gridOf(static_cast<int>(plan.goatPlayers().size()), 3);
  Svg svg(grid.width(kPanelWidth), grid.height(kPanelHeight), chart::kPage);
  chart::header(
      svg, "The tigers' win rate by number of tigers",
      {std::to_string(plan.games()) + " games per point, cap of " +
       std::to_string(plan.goatMoveCap()) + " goat moves, seed " + std::to_string(plan.seed())},
      plan.levels());
  for (size_t i = 0; i < plan.goatPlayers().size(); ++i) {
    const int n = static_cast<int>(i);
    panel(svg, plan, tallies, plan.goatPlayers()[i], grid.left(n, kPanelWidth),
          grid.top(n, kPanelHeight));
  }
  return svg.str();
}

}  // namespace tg::lab
