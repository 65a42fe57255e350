/*
 * Draws the parts the lab's charts have in common and works out their grid and axis steps. The
 * colour chosen for a level feeds both its marker and its legend line, so a level looks the same
 * in the legend as in the plot. The header draws straight into the given Svg, while the grid and
 * tick helpers only compute.
 */
#include "tools/lab/ChartStyle.h"

#include <algorithm>

namespace tg::lab::chart {

std::string levelColour(engine::TigerLevel level) {
  switch (level) {
    case engine::TigerLevel::Beginner:
      return "#2f74c0";
    case engine::TigerLevel::Classic:
      return "#e07b10";
    case engine::TigerLevel::Strong:
      return "#2a9a55";
    case engine::TigerLevel::Master:
      return "#c0306a";
  }
  return "#222222";
}

// The factors keep the shapes near each other in area: at size 5 the circle covers about 79, the
// square 81, the diamond 85 and the triangle 66.
void marker(Svg& svg, engine::TigerLevel level, double x, double y, double size) {
  const std::string colour = levelColour(level);
  const Stroke edge{"#ffffff", 1.2, ""};
  switch (level) {
    case engine::TigerLevel::Beginner:
      svg.circle(x, y, size, colour, edge);
      break;
    case engine::TigerLevel::Classic:
      svg.rect(x - size * 0.9, y - size * 0.9, size * 1.8, size * 1.8, colour, edge);
      break;
    case engine::TigerLevel::Strong:
      svg.polygon(
          {{x, y - size * 1.3}, {x + size * 1.3, y}, {x, y + size * 1.3}, {x - size * 1.3, y}},
          colour, edge);
      break;
    case engine::TigerLevel::Master:
      svg.polygon(
          {{x, y - size * 1.3}, {x + size * 1.2, y + size * 0.9}, {x - size * 1.2, y + size * 0.9}},
          colour, edge);
      break;
  }
}

void header(Svg& svg, const std::string& title, const std::vector<std::string>& lines,
            const std::vector<engine::TigerLevel>& levels) {
  svg.text(kMargin, 36, title, {.size = 20, .colour = kText, .bold = true});
  // The legend takes the second line's place, so with levels given, lines after the first are
  // dropped.
  const size_t room = levels.empty() ? 2 : 1;
  for (size_t i = 0; i < lines.size() && i < room; ++i)
    svg.text(kMargin, 60 + 22 * static_cast<double>(i), lines[i], {.size = 13, .colour = kMuted});
  if (levels.empty()) return;
  double x = kMargin;
  const double y = 86;
  svg.text(x, y + 4.5, "Tigers:", {.size = 13, .colour = kText});
  x += 58;
  for (engine::TigerLevel level : levels) {
    svg.line(x, y, x + 28, y, {levelColour(level), 2.5, ""});
    marker(svg, level, x + 14, y);
    const std::string name = engine::levelName(level);
    svg.text(x + 36, y + 4.5, name, {.size = 13, .colour = kText});
    // Text is not measured: 8.5 a character is an estimate, so a seven-letter name moves the next
    // entry 36 + 59.5 + 22 = 117.5 to the right.
    x += 36 + 8.5 * static_cast<double>(name.size()) + 22;
  }
}

std::string goatsTitle(const GoatPlayer& goats) {
  if (goats.searches())
    return std::string(goats.kind() == GoatPlayer::Kind::Expert ? "expert goats" : "goats") +
           " searching " + std::to_string(goats.depth()) + (goats.depth() == 1 ? " ply" : " plies");
  return goats.name() + " goats";
}

// Rows round up: 5 panels at most 3 across give 3 columns and (5 + 2) / 3 = 2 rows. No panels
// still give one cell; `most` must be at least 1 for the clamp to be valid.
Grid gridOf(int panels, int most) {
  Grid grid;
  grid.columns = std::clamp(panels, 1, most);
  grid.rows = (std::max(panels, 1) + grid.columns - 1) / grid.columns;
  return grid;
}

// Tries 1, 2, 5, 10, 20, 50 and so on until the whole steps in `top` number at most `count`. For
// 1000 and 5, step 100 gives 10, too many, and 200 gives 5, so the ticks are 0, 200, ... 1000: one
// more than `count`, as zero is added.
std::vector<int> ticks(int top, int count) {
  int step = 1;
  for (int scale = 1;; scale *= 10) {
    bool found = false;
    for (int f : {1, 2, 5})
      if (top / (f * scale) <= count) {
        step = f * scale;
        found = true;
        break;
      }
    if (found) break;
  }
  std::vector<int> out;
  for (int v = 0; v <= top; v += step) out.push_back(v);
  return out;
}

}  // namespace tg::lab::chart
