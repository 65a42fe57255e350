#pragma once

// What the lab's charts share: the colours, a colour and a marker per tiger level, the legend, the
// page's title, a grid of panels, and round steps for an axis.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Players.h"
#include "tools/lab/GoatPlayer.h"
#include "tools/lab/Svg.h"

namespace tg::lab::chart {

inline constexpr const char* kPage = "#f6f6f2";
inline constexpr const char* kPanel = "#ffffff";
inline constexpr const char* kBorder = "#cfcfc8";
inline constexpr const char* kGrid = "#e6e6e0";
inline constexpr const char* kAxis = "#707070";
inline constexpr const char* kText = "#222222";
inline constexpr const char* kMuted = "#5c5c5c";

inline constexpr double kMargin = 24;         // around the page
inline constexpr double kGap = 18;            // between panels
inline constexpr double kHeaderHeight = 104;  // the title, the subtitle and the legend
inline constexpr double kNarrowest = 660;     // a page, for the title and the legend

std::string levelColour(engine::TigerLevel level);
// The level's marker, centred on the point: a circle, a square, a diamond or a triangle.
void marker(Svg& svg, engine::TigerLevel level, double x, double y, double size = 5);
// The title, then under it two lines of text, or one and a legend of `levels` when it holds any.
void header(Svg& svg, const std::string& title, const std::vector<std::string>& lines,
            const std::vector<engine::TigerLevel>& levels = {});
// A panel's heading: "random goats", "careful goats", "goats searching 4 plies".
std::string goatsTitle(const GoatPlayer& goats);

// Panels side by side, at most `most` in a row.
struct Grid {
  int columns = 1, rows = 1;
  double width(double panelWidth) const {
    return std::max(kNarrowest, 2 * kMargin + columns * panelWidth + (columns - 1) * kGap);
  }
  double height(double panelHeight) const {
    return kHeaderHeight + rows * panelHeight + (rows - 1) * kGap + kMargin;
  }
  double left(int panel, double panelWidth) const {
    return kMargin + (panel % columns) * (panelWidth + kGap);
  }
  double top(int panel, double panelHeight) const {
    return kHeaderHeight + (panel / columns) * (panelHeight + kGap);
  }
};
Grid gridOf(int panels, int most);

// Round steps from 0 to at most `top`, about `count` of them: 0, 50, 100, ...
std::vector<int> ticks(int top, int count);

}  // namespace tg::lab::chart
