#pragma once
// The general 4x4 inverse and its two leaf steps, on row-major float
// matrices in guest memory. Single precision; every 2x2 minor, cofactor and
// partial sum is a fused multiply-add onto a first product that rounds alone.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::math {

// Laplace expansion over the 2x2 minors of rows 0-1 and rows 2-3.
float MatrixDeterminant4(GuestPtr<be_f32> m);
// Every element times factor, in place.
void MatrixScaleElements(GuestPtr<be_f32> m, float factor);
// m = adjugate(m) x (one / det); a matrix whose determinant compares equal to
// zero is left as it is (a NaN determinant does not, and is inverted).
void InvertMatrix4x4(GuestPtr<be_f32> m);
// Copies source to destination, then inverts the destination in place.
void CopyInvertMatrix4x4(GuestPtr<be_f32> destination, GuestPtr<be_f32> source);

}  // namespace korvend::math
