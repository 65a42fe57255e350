#pragma once

#include <cstdint>

// The statistics count in 32-bit two's complement that wraps, as the stored files always have.
// Signed overflow is undefined in C++, so every operation goes through uint32_t or checks first.
namespace tg::arith {

// a + b, wrapping.
int32_t add(int32_t a, int32_t b);
// a * b, wrapping.
int32_t mul(int32_t a, int32_t b);
// a / b truncated toward zero; a zero divisor gives 0 and INT32_MIN / -1 wraps to INT32_MIN.
int32_t div(int32_t a, int32_t b);
// The value truncated toward zero, saturated to int32; not-a-number gives 0.
int32_t truncSaturate(double v);
// The score of a record: wins / product * 1e6 in binary64, then truncSaturate.
int32_t score(int32_t wins, int32_t product);

}  // namespace tg::arith
