#pragma once
// The 4x4 matrix arithmetic shared by the renderer's matrix stacks and the
// game's own matrix stack. A matrix is 16 big-endian floats in guest memory
// with no alignment requirement. The results are bit-exact: every product and
// sum is rounded to single precision once, and the sums named below are fused
// multiply-adds, as on the console.

#include "generated/default/be.h"

namespace korvend::render {

// out = a x b reading each array as four rows of four:
//   out[4i + j] = a[4i]*b[j], then + a[4i+1]*b[4+j], + a[4i+2]*b[8+j],
//   + a[4i+3]*b[12+j], each addition fused with its product.
// In the column-major reading of the GL stacks the same call gives b x a.
// out may be the same array as a or b.
void MultiplyMatrix4x4(be_f32* out, const be_f32* a, const be_f32* b);

// destination[4i + j] = source[4j + i]; the two may be the same array.
void TransposeMatrix4x4(be_f32* destination, const be_f32* source);

// m = m x translation(x, y, z) in the column-major reading: for each row r,
// p = m[r]*x, fused + m[4+r]*y, fused + m[8+r]*z, then m[12+r] += p.
void MultiplyTranslation(be_f32* m, float x, float y, float z);

}  // namespace korvend::render
