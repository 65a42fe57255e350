/*
 * Builds an SVG picture as text. Each shape call appends finished markup to `body_`, so later
 * shapes paint over earlier ones, and str() wraps that body in the root element without changing
 * it. Lengths go through svgNumber(), texts and tooltips through escape(); colours, dashes and
 * anchors are written as given, so callers must pass values that are valid inside an attribute.
 */
#include "tools/lab/Svg.h"

#include <cmath>

#include "tools/lab/Numbers.h"

namespace tg::lab {

std::string svgNumber(double value) {
  std::string text = fixed(std::round(value * 100) / 100, 2);
  while (text.back() == '0') text.pop_back();
  // The point stops the trimming of zeros, so 100.00 becomes 100 and not 1, while 12.50 becomes
  // 12.5.
  if (text.back() == '.') text.pop_back();
  // A tiny negative such as -0.001 rounds to negative zero, which would otherwise keep its sign.
  return text == "-0" ? "0" : text;
}

Svg::Svg(double width, double height, const std::string& background)
    : width_(width), height_(height) {
  // The background goes in first, so that everything drawn later lies on top of it.
  rect(0, 0, width, height, background);
}

std::string Svg::escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Svg::strokeAttributes(const Stroke& s) {
  std::string out = " stroke=\"" + s.colour + "\"";
  if (s.colour != "none") out += " stroke-width=\"" + svgNumber(s.width) + "\"";
  if (!s.dash.empty()) out += " stroke-dasharray=\"" + s.dash + "\"";
  return out;
}

std::string Svg::pointList(const Points& points) {
  std::string out;
  for (const auto& [x, y] : points) {
    if (!out.empty()) out += ' ';
    out += svgNumber(x) + "," + svgNumber(y);
  }
  return out;
}

void Svg::rect(double x, double y, double w, double h, const std::string& fill,
               const Stroke& stroke, double opacity) {
  body_ += "<rect x=\"" + svgNumber(x) + "\" y=\"" + svgNumber(y) + "\" width=\"" + svgNumber(w) +
           "\" height=\"" + svgNumber(h) + "\" fill=\"" + fill + "\"";
  // Full opacity is SVG's default and is left out; the value applies to the fill, not to the
  // outline.
  if (opacity < 1) body_ += " fill-opacity=\"" + svgNumber(opacity) + "\"";
  body_ += strokeAttributes(stroke) + "/>\n";
}

void Svg::line(double x1, double y1, double x2, double y2, const Stroke& stroke) {
  body_ += "<line x1=\"" + svgNumber(x1) + "\" y1=\"" + svgNumber(y1) + "\" x2=\"" + svgNumber(x2) +
           "\" y2=\"" + svgNumber(y2) + "\"" + strokeAttributes(stroke) + "/>\n";
}

void Svg::polyline(const Points& points, const Stroke& stroke) {
  // SVG fills a polyline in black unless told otherwise, hence the fill of none.
  body_ += "<polyline points=\"" + pointList(points) + "\" fill=\"none\"" +
           strokeAttributes(stroke) + " stroke-linejoin=\"round\"/>\n";
}

void Svg::polygon(const Points& points, const std::string& fill, const Stroke& stroke) {
  body_ += "<polygon points=\"" + pointList(points) + "\" fill=\"" + fill + "\"" +
           strokeAttributes(stroke) + "/>\n";
}

void Svg::circle(double cx, double cy, double r, const std::string& fill, const Stroke& stroke) {
  body_ += "<circle cx=\"" + svgNumber(cx) + "\" cy=\"" + svgNumber(cy) + "\" r=\"" + svgNumber(r) +
           "\" fill=\"" + fill + "\"" + strokeAttributes(stroke) + "/>\n";
}

void Svg::text(double x, double y, const std::string& text, const TextStyle& style) {
  body_ += "<text x=\"" + svgNumber(x) + "\" y=\"" + svgNumber(y) + "\" font-size=\"" +
           svgNumber(style.size) + "\" fill=\"" + style.colour + "\"";
  if (style.anchor != "start") body_ += " text-anchor=\"" + style.anchor + "\"";
  if (style.bold) body_ += " font-weight=\"bold\"";
  // The rotation names the text's own point as its centre; without one it would swing the text
  // about the picture's origin.
  if (style.rotate != 0)
    body_ += " transform=\"rotate(" + svgNumber(style.rotate) + " " + svgNumber(x) + " " +
             svgNumber(y) + ")\"";
  body_ += ">" + escape(text) + "</text>\n";
}

void Svg::beginGroup(const std::string& tooltip) {
  body_ += "<g>";
  // Browsers show a group's title as the tooltip of the shapes within it.
  if (!tooltip.empty()) body_ += "<title>" + escape(tooltip) + "</title>";
  body_ += "\n";
  ++openGroups_;
}

void Svg::endGroup() {
  // An unmatched call is ignored, as a stray closing tag would break the document.
  if (openGroups_ == 0) return;
  body_ += "</g>\n";
  --openGroups_;
}

std::string Svg::str() const {
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + svgNumber(width_) +
                    "\" height=\"" + svgNumber(height_) + "\" viewBox=\"0 0 " + svgNumber(width_) +
                    " " + svgNumber(height_) +
                    "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\">\n";
  out += body_;
  // Groups still open are closed in the copy only, so drawing can go on after a call of str().
  for (int i = 0; i < openGroups_; ++i) out += "</g>\n";
  return out + "</svg>\n";
}

}  // namespace tg::lab
