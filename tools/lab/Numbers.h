#pragma once

// Numbers as the lab's files print them: never in exponent form, whatever the locale.

#include <string>

namespace tg::lab {

// With this many decimals: fixed(2.5, 1) is "2.5".
std::string fixed(double value, int decimals);
// With about three significant digits and no trailing zeros after the point: 0.000312, 4.5, 1234.
std::string significant(double value);

}  // namespace tg::lab
