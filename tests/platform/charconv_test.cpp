// Floating-point text of the web's build, where the standard library converts only integers: the
// fallback writes and reads exactly what the desktop's library does, so a file written on one reads
// the same on the other. Checked against fixed texts on every build, and against the desktop's own
// library wherever it has the conversions.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <tuple>

#include "platform/compat/CharConv.h"
#include "platform/compat/FloatCharConv.h"

namespace {

using tg::compat::Style;

template <class T>
std::string fallbackText(T v, Style style = Style::Shortest) {
  char buf[512];
  auto [end, ec] = tg::compat::toChars(buf, buf + sizeof buf, v, style);
  return ec == std::errc{} ? std::string(buf, end) : "<" + std::make_error_code(ec).message() + ">";
}

TEST(FloatText, WritesTheFewestDigitsThatReadBackInTheStandardLayout) {
  struct Case {
    double value;
    // Narrows the value to float before it is written. The fewest digits depend on the type:
    // 0.123456789 needs only "0.12345679" to read back as the same float.
    bool asFloat;
    Style style;
    const char* text;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Shortest takes whichever layout has fewer characters: 0.0001 is six long and "1e-04" five, so
  // the exponent wins, while 123456789012 stays plain. General goes by the exponent instead:
  // 123456 stays plain and 1e6 becomes "1e+06".
  for (const Case& c : {
           Case{0.7, true, Style::Shortest, "0.7"},
           Case{0.123456789, true, Style::Shortest, "0.12345679"},
           Case{1, true, Style::Shortest, "1"},
           Case{0, true, Style::Shortest, "0"},
           Case{-0.0, true, Style::Shortest, "-0"},
           Case{0.1, false, Style::Shortest, "0.1"},
           Case{1e21, false, Style::Shortest, "1e+21"},
           Case{123456789012, false, Style::Shortest, "123456789012"},
           Case{1e-7, false, Style::Shortest, "1e-07"},
           Case{0.0001, false, Style::Shortest, "1e-04"},
           Case{1.5e300, false, Style::Scientific, "1.5e+300"},
           Case{0, false, Style::Scientific, "0e+00"},
           Case{1e6, false, Style::General, "1e+06"},
           Case{123456, false, Style::General, "123456"},
           Case{2.5e-5, false, Style::Fixed, "0.000025"},
           Case{inf, false, Style::Shortest, "inf"},
           Case{-inf, true, Style::Shortest, "-inf"},
       }) {
    const std::string got = c.asFloat ? fallbackText(static_cast<float>(c.value), c.style)
                                      : fallbackText(c.value, c.style);
    EXPECT_EQ(got, c.text) << c.value;
  }
  // "0.125" needs five characters, so three must report the lack of room.
  char small[3];
  EXPECT_EQ(tg::compat::toChars(small, small + sizeof small, 0.125, Style::Shortest).ec,
            std::errc::value_too_large);
}

TEST(FloatText, ReadsWhatTheStandardReadsAndStopsWhereItStops) {
  struct Case {
    const char* text;
    std::chars_format fmt;
    std::errc ec;
    // Characters consumed, counted from the start of the text; not compared for rows that expect
    // invalid_argument.
    size_t used;
    double value;
  };
  const auto general = std::chars_format::general;
  // An exponent without digits is left unread, so "12e+" stops after "12". The fixed format stops
  // before any exponent, and the scientific one demands it, so "15" fails there. A leading plus or
  // space is refused.
  for (const Case& c : {
           Case{"0.7", general, std::errc{}, 3, 0.7},
           Case{"-1.25e2,", general, std::errc{}, 7, -125},
           Case{"12e", general, std::errc{}, 2, 12},
           Case{"12e+", general, std::errc{}, 2, 12},
           Case{"1e5", std::chars_format::fixed, std::errc{}, 1, 1},
           Case{"15", std::chars_format::scientific, std::errc::invalid_argument, 0, 0},
           Case{".5", general, std::errc{}, 2, 0.5},
           Case{"5.", general, std::errc{}, 2, 5},
           Case{".", general, std::errc::invalid_argument, 0, 0},
           Case{"+1", general, std::errc::invalid_argument, 0, 0},
           Case{" 1", general, std::errc::invalid_argument, 0, 0},
           Case{"1e999", general, std::errc::result_out_of_range, 5, 0},
           Case{"InFinity", general, std::errc{}, 8, std::numeric_limits<double>::infinity()},
       }) {
    double v = 0;
    const char* end = c.text + std::strlen(c.text);
    auto [ptr, ec] = tg::compat::fromChars(c.text, end, v, c.fmt);
    EXPECT_EQ(ec, c.ec) << c.text;
    if (c.ec == std::errc::invalid_argument) continue;
    EXPECT_EQ(static_cast<size_t>(ptr - c.text), c.used) << c.text;
    // An out-of-range number is still consumed whole, all five characters of "1e999", but its
    // value is not compared.
    if (c.ec == std::errc{}) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  double nan = 0;
  const char* minusNan = "-nan";
  tg::compat::fromChars(minusNan, minusNan + 4, nan, std::chars_format::general);
  // A NaN equals nothing, itself included, so it cannot join the table above and is checked by its
  // class and sign bit.
  EXPECT_TRUE(std::isnan(nan) && std::signbit(nan)) << "a NaN keeps its sign";
}

// Random values of every size, in every layout, as the desktop's library writes and reads them.
// On the web the standard's names are the fallback itself, so there this only runs the fallback.
TEST(FloatText, AgreesWithTheStandardLibraryOnRandomValues) {
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 random(7);
  auto sameText = [](auto v, Style style, std::chars_format fmt, bool shortest) {
    char buf[512];
    // The shortest form has its own overload without a format, so fmt is ignored when shortest is
    // set.
    auto r = shortest ? std::to_chars(buf, buf + sizeof buf, v)
                      : std::to_chars(buf, buf + sizeof buf, v, fmt);
    const std::string standard(buf, r.ptr);
    const std::string fallback = fallbackText(v, style);
    EXPECT_EQ(fallback, standard);
    // Reads back into the type that was written, since a float's digits need not identify the same
    // double. The general format accepts both plain and exponent texts.
    decltype(v) back{};
    tg::compat::fromChars(fallback.data(), fallback.data() + fallback.size(), back,
                          std::chars_format::general);
    if (!std::isnan(v)) {
      EXPECT_EQ(back, v) << fallback;
    }
    // Only a difference in text counts towards the caller's limit; a wrong value read back fails
    // the test through its own expectation.
    return fallback == standard;
  };
  int failures = 0;
  // Stops early so that a broad mismatch does not flood the output. The limit is checked between
  // rounds of eight comparisons, so the count can pass five.
  for (int i = 0; i < 5000 && failures < 5; ++i) {
    // Random bits, rather than random numbers in a range, spread the values over all exponents and
    // both signs.
    const uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    float f;
    const uint32_t fbits = static_cast<uint32_t>(bits >> 32);
    std::memcpy(&f, &fbits, sizeof f);
    // Drops the whole round if either value is a NaN, even when the other is usable.
    if (std::isnan(d) || std::isnan(f)) continue;
    for (auto [style, fmt, shortest] :
         {std::tuple{Style::Shortest, std::chars_format::general, true},
          std::tuple{Style::General, std::chars_format::general, false},
          std::tuple{Style::Scientific, std::chars_format::scientific, false},
          std::tuple{Style::Fixed, std::chars_format::fixed, false}}) {
      if (!sameText(f, style, fmt, shortest)) ++failures;
      if (!sameText(d, style, fmt, shortest)) ++failures;
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
