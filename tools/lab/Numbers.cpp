/*
 * Prints numbers as plain decimals, choosing the decimals from the value's size where about three
 * digits are wanted.
 */
#include "tools/lab/Numbers.h"

#include <cmath>
#include <cstdio>

namespace tg::lab {

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string significant(double value) {
  // Written as a negation so that NaN ends here too, before the logarithm.
  if (!(std::fabs(value) > 0)) return "0";
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  // 4.5 has magnitude 0 and gets two decimals, 0.000312 has -4 and gets six, 1234 gets none.
  const int decimals = magnitude >= 2 ? 0 : magnitude < -4 ? 6 : 2 - magnitude;
  std::string text = fixed(value, decimals);
  // Only zeros after a point may go; without this test 200 would shrink to 2.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

}  // namespace tg::lab
