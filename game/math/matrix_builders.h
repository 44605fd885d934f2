#pragma once
// Builders that post-multiply a 4x4 float matrix in guest memory in place
// (m = m x R), and the matrix-by-vector product. Same layout as the matrix
// stack: row-major, column vectors, translation in column 3. All four rows
// are treated alike, so a general bottom row changes too. Arithmetic is
// single precision with the console's rounding: where a step below says
// fused, one std::fma; every other product and sum rounds on its own.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::math {

// m = m x Rx(angle): columns 1 and 2 change.
void ApplyRotationX(GuestPtr<be_f32> m, float angle);
// m = m x Ry(angle): columns 0 and 2 change.
void ApplyRotationY(GuestPtr<be_f32> m, float angle);
// m = m x Rz(angle): columns 0 and 1 change.
void ApplyRotationZ(GuestPtr<be_f32> m, float angle);
// m = m x T(v); only column 3 changes.
void ApplyTranslation(GuestPtr<be_f32> m, GuestPtr<be_f32> v);
void ApplyTranslationXYZ(GuestPtr<be_f32> m, float x, float y, float z);
// out = m x in over four components; all of in is read before out[3],
// out[2], out[1], out[0] are written, so out may be in.
void TransformVectorByMatrix(GuestPtr<be_f32> m, GuestPtr<be_f32> in, GuestPtr<be_f32> out);

// The rotation steps on a host view of the matrix, with the sine and cosine
// given. For each row the cross product (the one with s) rounds first and
// the other product is fused onto it; old values are read before either
// element is written.
void RotateColumnsX(be_f32* m, float s, float c);
void RotateColumnsY(be_f32* m, float s, float c);
void RotateColumnsZ(be_f32* m, float s, float c);

// For each row r: m[r][3] += dot, the dot product a fused chain rounded
// before the addition. Row 0 sums z, y, x; rows 1 to 3 sum y, x, z.
void TranslateMatrix(be_f32* m, float x, float y, float z);

// to = from x T(t) x Rz(a[2]) x Ry(a[1]) x Rx(a[0]) x S(s), the steps of
// TranslateMatrix, ApplyRotationZ/Y/X and the stack's scale in that order,
// run on a host copy of `from` and stored once (to may be from). A null t or
// s leaves its step out; a is read as given. The vectors must not lie in
// `to`.
void TranslateRotateScaleMatrix(be_f32* to, const be_f32* from, const be_f32* t, const be_f32* a, const be_f32* s);

}  // namespace korvend::math
