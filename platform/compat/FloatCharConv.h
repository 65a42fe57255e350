#pragma once

// Floating-point text for a standard library that converts only integers (see CharConv.h). Built
// on the C library's exact printf and strtod: the shortest digits are the fewest that read back as
// the same number, laid out as the standard's to_chars lays them out.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace tg::compat {

enum class Style { Shortest, General, Fixed, Scientific, Unsupported };

inline Style styleOf(std::chars_format fmt) {
  switch (fmt) {
    case std::chars_format::general:
      return Style::General;
    case std::chars_format::fixed:
      return Style::Fixed;
    case std::chars_format::scientific:
      return Style::Scientific;
    default:
      return Style::Unsupported;
  }
}

namespace detail {

template <class T>
T readBack(const char* text) {
  if constexpr (sizeof(T) == sizeof(float)) {
    return std::strtof(text, nullptr);
  } else {
    return std::strtod(text, nullptr);
  }
}

// The fewest significant digits (no trailing zeros) that read back as v, and the decimal exponent
// of the first: v is 0.d1d2d3... times 10^(exp + 1).
template <class T>
void shortestDigits(T v, std::string& digits, int& exp) {
  constexpr int kMax = sizeof(T) == sizeof(float) ? 9 : 17;
  char buf[64];
  for (int n = 1; n <= kMax; ++n) {
    std::snprintf(buf, sizeof buf, "%.*e", n - 1, static_cast<double>(v));
    if (readBack<T>(buf) == v || n == kMax) break;
  }
  const char* e = std::strchr(buf, 'e');
  digits.clear();
  for (const char* p = buf; p < e; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  exp = std::atoi(e + 1);
}

inline std::string scientificText(const std::string& digits, int exp) {
  std::string s(1, digits[0]);
  if (digits.size() > 1) s += "." + digits.substr(1);
  char buf[16];
  std::snprintf(buf, sizeof buf, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
  return s + buf;
}

template <class T>
std::string fixedText(T magnitude, const std::string& digits, int exp) {
  const int n = static_cast<int>(digits.size());
  if (exp >= n - 1) {
    // A whole number: every digit of it, as the value holds it.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(magnitude));
    return buf;
  }
  if (exp < 0) return "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
  return digits.substr(0, static_cast<size_t>(exp + 1)) + "." +
         digits.substr(static_cast<size_t>(exp + 1));
}

}  // namespace detail

template <class T>
std::to_chars_result toChars(char* first, char* last, T v, Style style) {
  if (style == Style::Unsupported) return {last, std::errc::value_too_large};
  std::string text;
  if (std::signbit(v)) text = "-";
  const T magnitude = std::fabs(v);
  if (std::isinf(v)) {
    text += "inf";
  } else if (std::isnan(v)) {
    text += "nan";
  } else if (magnitude == 0) {
    text += style == Style::Scientific ? "0e+00" : "0";
  } else {
    std::string digits;
    int exp = 0;
    detail::shortestDigits(magnitude, digits, exp);
    const std::string sci = detail::scientificText(digits, exp);
    switch (style) {
      case Style::Scientific:
        text += sci;
        break;
      case Style::Fixed:
        text += detail::fixedText(magnitude, digits, exp);
        break;
      case Style::General: {
        // Where printf's %g at its default precision would write the number out in full.
        const bool fixed = exp >= -4 && exp < 6;
        text += fixed ? detail::fixedText(magnitude, digits, exp) : sci;
        break;
      }
      default: {
        const std::string fix = detail::fixedText(magnitude, digits, exp);
        text += fix.size() <= sci.size() ? fix : sci;
        break;
      }
    }
  }
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

// The longest prefix that the standard's from_chars reads: an optional '-', then digits with at
// most one point (and at least one digit), then an optional exponent; or inf, infinity or nan.
template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value,
                                 std::chars_format fmt) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  auto startsWith = [&](const char* word) {
    const size_t n = std::strlen(word);
    if (static_cast<size_t>(last - p) < n) return false;
    for (size_t i = 0; i < n; ++i)
      if ((p[i] | 0x20) != word[i]) return false;
    return true;
  };
  const char* end = nullptr;
  if (startsWith("infinity")) {
    end = p + 8;
  } else if (startsWith("inf")) {
    end = p + 3;
  } else if (startsWith("nan")) {
    end = p + 3;
    if (end < last && *end == '(') {
      const char* q = end + 1;
      while (q < last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
      if (q < last && *q == ')') end = q + 1;
    }
  } else {
    const char* q = p;
    int digits = 0;
    while (q < last && *q >= '0' && *q <= '9') ++q, ++digits;
    if (q < last && *q == '.') {
      ++q;
      while (q < last && *q >= '0' && *q <= '9') ++q, ++digits;
    }
    if (digits == 0) return {first, std::errc::invalid_argument};
    end = q;
    if (fmt != std::chars_format::fixed && q < last && (*q == 'e' || *q == 'E')) {
      const char* r = q + 1;
      if (r < last && (*r == '+' || *r == '-')) ++r;
      const char* expStart = r;
      while (r < last && *r >= '0' && *r <= '9') ++r;
      if (r > expStart) end = r;
    }
    if (fmt == std::chars_format::scientific && end == q)
      return {first, std::errc::invalid_argument};
  }
  const std::string text(first, end);
  errno = 0;
  T v;
  if constexpr (sizeof(T) == sizeof(float)) {
    v = std::strtof(text.c_str(), nullptr);
  } else {
    v = std::strtod(text.c_str(), nullptr);
  }
  // Too large, or too small for even the least subnormal: the value is left as it was.
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return {end, std::errc::result_out_of_range};
  // Some C libraries drop the sign of a NaN.
  if (std::isnan(v) && *first == '-') v = std::copysign(v, T(-1));
  value = v;
  return {end, std::errc{}};
}

}  // namespace tg::compat
