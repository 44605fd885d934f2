#include "game/math/random_numbers.h"

#include "game/core/float_truncation.h"
#include "game/math/image_constants_math.h"
#include "platform/crt/random.h"

#include <cmath>

namespace korvend::math {
namespace {

// Two's-complement arithmetic as the console does it: wraps, never overflows.
int32_t WrappingSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t WrappingAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t WrappingNeg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }

}  // namespace

int32_t RandomIntRange(int32_t lo, int32_t hi) {
  const int32_t d = WrappingSub(hi, lo);
  const int32_t n = d < 0 ? WrappingNeg(d) : d;
  if (n == 0) return lo;
  const int32_t count = WrappingAdd(n, 1);
  const float scaled = (static_cast<float>(crt::rand()) * static_cast<float>(count)) * kIntegerRangeScale.value();
  int32_t v = core::TruncateSaturating<int32_t>(scaled);
  // count is never 0 or -1 (n is |d|, or INT32_MIN when d is), so the
  // remainder is defined; d / n is the sign: +1 exactly when d == n.
  v %= count;
  return d == n ? WrappingAdd(lo, v) : WrappingSub(lo, v);
}

}  // namespace korvend::math
