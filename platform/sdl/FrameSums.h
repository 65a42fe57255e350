#pragma once

// The sums the window's code keys what it keeps by: quick to take and well spread, never for a
// secret. A sum of bytes (FNV-1a), and a sum folded of values one after another.
#include <SDL.h>

#include <cstdint>
#include <string_view>

namespace tg::sums {

constexpr uint64_t kBytesBasis = 1469598103934665603ULL;
constexpr uint64_t kBytesPrime = 1099511628211ULL;

// The sum of `bytes`, carried on from `h`.
inline uint64_t ofBytes(std::string_view bytes, uint64_t h = kBytesBasis) {
  for (unsigned char c : bytes) h = (h ^ c) * kBytesPrime;
  return h;
}

// Folds `v` into the sum `h`.
inline void mix(uint64_t& h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}
// Folds in the sum of a text's bytes.
inline void mix(uint64_t& h, std::string_view s) {
  mix(h, ofBytes(s));
}
// Folds in a rectangle of pixels: its corner, then its size.
inline void mix(uint64_t& h, const SDL_Rect& r) {
  mix(h, uint64_t(uint32_t(r.x)) << 32 | uint32_t(r.y));
  mix(h, uint64_t(uint32_t(r.w)) << 32 | uint32_t(r.h));
}

}  // namespace tg::sums
