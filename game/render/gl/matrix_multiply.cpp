#include "game/render/gl/matrix_multiply.h"

#include "game/render/gl/matrix_kernels.h"

namespace korvend::render {
namespace {

// Read once; a call made before it is set takes the portable build, which
// gives the same bits.
const bool kHardwareFma = matrix_kernels::HasHardwareFma();

}  // namespace

void MultiplyMatrix4x4(be_f32* out, const be_f32* a, const be_f32* b) {
  if (kHardwareFma) {
    matrix_kernels::MultiplyHardware(out, a, b);
  } else {
    matrix_kernels::MultiplyPortable(out, a, b);
  }
}

void MultiplyTranslation(be_f32* m, float x, float y, float z) {
  if (kHardwareFma) {
    matrix_kernels::TranslateHardware(m, x, y, z);
  } else {
    matrix_kernels::TranslatePortable(m, x, y, z);
  }
}

void TransposeMatrix4x4(be_f32* destination, const be_f32* source) {
  float copy[16];
  for (int k = 0; k < 16; ++k) copy[k] = source[k];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) destination[4 * i + j] = copy[4 * j + i];
  }
}

}  // namespace korvend::render
