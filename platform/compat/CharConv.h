#pragma once

// <charconv>, with the floating-point conversions wherever the standard library lacks them. The
// web's libc++ (13) converts only integers; the overloads below give the same text as the
// desktop's library (the shortest text that reads back as the very same number), so the files
// written on either read the same on both.
#include <charconv>

// libc++ writes floats from 14 on and reads them from 20 on.
#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION)
#if _LIBCPP_VERSION < 14000
#define TG_COMPAT_FLOAT_TO_CHARS 1
#endif
#if _LIBCPP_VERSION < 200000
#define TG_COMPAT_FLOAT_FROM_CHARS 1
#endif
#endif

#if defined(TG_COMPAT_FLOAT_TO_CHARS) || defined(TG_COMPAT_FLOAT_FROM_CHARS)
#include "platform/compat/FloatCharConv.h"

// Declared in std so that every caller reads as it will once the library has them.
namespace std {
#ifdef TG_COMPAT_FLOAT_TO_CHARS
inline to_chars_result to_chars(char* first, char* last, double v) {
  return tg::compat::toChars(first, last, v, tg::compat::Style::Shortest);
}
inline to_chars_result to_chars(char* first, char* last, float v) {
  return tg::compat::toChars(first, last, v, tg::compat::Style::Shortest);
}
inline to_chars_result to_chars(char* first, char* last, double v, chars_format fmt) {
  return tg::compat::toChars(first, last, v, tg::compat::styleOf(fmt));
}
inline to_chars_result to_chars(char* first, char* last, float v, chars_format fmt) {
  return tg::compat::toChars(first, last, v, tg::compat::styleOf(fmt));
}
#endif
#ifdef TG_COMPAT_FLOAT_FROM_CHARS
inline from_chars_result from_chars(const char* first, const char* last, double& v,
                                    chars_format fmt = chars_format::general) {
  return tg::compat::fromChars(first, last, v, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, float& v,
                                    chars_format fmt = chars_format::general) {
  return tg::compat::fromChars(first, last, v, fmt);
}
#endif
}  // namespace std
#endif
