#include "game/render/gl/matrix_kernels.h"

#include <cmath>

namespace korvend::render::matrix_kernels {

void MultiplyPortable(be_f32* out, const be_f32* a, const be_f32* b) {
  float rows_of_b[16];
  for (int k = 0; k < 16; ++k) rows_of_b[k] = b[k];
  for (int i = 0; i < 4; ++i) {
    // Row i of a is read before row i of out is written, so out may be a.
    float row[4] = {a[4 * i], a[4 * i + 1], a[4 * i + 2], a[4 * i + 3]};
    for (int j = 0; j < 4; ++j) {
      float sum = row[0] * rows_of_b[j];
      sum = std::fma(row[1], rows_of_b[4 + j], sum);
      sum = std::fma(row[2], rows_of_b[8 + j], sum);
      sum = std::fma(row[3], rows_of_b[12 + j], sum);
      out[4 * i + j] = sum;
    }
  }
}

void TranslatePortable(be_f32* m, float x, float y, float z) {
  for (int r = 0; r < 4; ++r) {
    float p = m[r] * x;
    p = std::fma(m[4 + r].get(), y, p);
    p = std::fma(m[8 + r].get(), z, p);
    m[12 + r] = m[12 + r] + p;
  }
}

}  // namespace korvend::render::matrix_kernels
