#include "game/math/float_atan.h"

namespace korvend::math::float_atan {
namespace {

// The Taylor coefficients of atan about each piece's middle m, in long
// double: atan' = 1/(1 + x^2), whose coefficients d_k about m satisfy
// (1 + m^2) d_k = -(2m d_(k-1) + d_(k-2)).
Table Build() {
  Table table{};
  for (int32_t i = 0; i < kPieces; ++i) {
    const long double m = (i + 0.5L) / kPieces;
    const long double q = 1.0L + m * m;
    long double before = 0.0L, d = 1.0L / q;
    table.coefficients[i][0] = static_cast<double>(atanl(m));
    for (int32_t k = 1; k <= kDegree; ++k) {
      table.coefficients[i][k] = static_cast<double>(d / k);
      const long double next = -(2.0L * m * d + before) / q;
      before = d;
      d = next;
    }
  }
  return table;
}

}  // namespace

const Table kTable = Build();

}  // namespace korvend::math::float_atan
