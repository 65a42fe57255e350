#pragma once

// A small writer of SVG pictures: shapes and texts in document order, every element closed, text
// escaped. Lengths are in pixels.

#include <string>
#include <utility>
#include <vector>

namespace tg::lab {

struct Stroke {
  std::string colour = "none";
  double width = 1;
  std::string dash;  // a dash pattern ("4 3"), or solid
};

struct TextStyle {
  double size = 13;
  std::string colour = "#222222";
  std::string anchor = "start";  // start, middle or end
  bool bold = false;
  double rotate = 0;  // degrees about the text's point
};

class Svg {
 public:
  using Points = std::vector<std::pair<double, double>>;

  Svg(double width, double height, const std::string& background);

  void rect(double x, double y, double w, double h, const std::string& fill,
            const Stroke& stroke = {}, double opacity = 1);
  void line(double x1, double y1, double x2, double y2, const Stroke& stroke);
  void polyline(const Points& points, const Stroke& stroke);
  void polygon(const Points& points, const std::string& fill, const Stroke& stroke = {});
  void circle(double cx, double cy, double r, const std::string& fill, const Stroke& stroke = {});
  void text(double x, double y, const std::string& text, const TextStyle& style = {});
  // A group whose shapes show `tooltip` when pointed at; groups nest.
  void beginGroup(const std::string& tooltip = "");
  void endGroup();

  // The whole picture, from <svg> to </svg>.
  std::string str() const;

  static std::string escape(const std::string& text);

 private:
  static std::string strokeAttributes(const Stroke& stroke);
  static std::string pointList(const Points& points);

  double width_, height_;
  std::string body_;
  int openGroups_ = 0;
};

// A length as SVG writes it: at most two decimals, no trailing zeros.
std::string svgNumber(double value);

}  // namespace tg::lab
