/*
 * Inverts a 4x4 matrix in guest memory by cofactors. The elements are first copied into host
 * floats, twelve 2x2 minors are taken from that copy, and the determinant and all sixteen
 * cofactors share those minors. Because nothing is computed from guest memory after the copy, the
 * adjugate can be written straight over the input and then scaled in place.
 */
#include "game/math/matrix_inverse.h"

#include "game/math/image_constants_math.h"

#include <cmath>
#include <cstring>

namespace korvend::math {
namespace {

be_f32* FloatsAt(GuestPtr<be_f32> p) { return GuestRecord<be_f32>(p.address()); }

struct Minors {
  // Column pairs (0,1), (0,2), (0,3), (1,2), (1,3), (2,3) of rows 0-1 (s) and
  // rows 2-3 (t).
  float s01, s02, s03, s12, s13, s23;
  float t01, t02, t03, t12, t13, t23;
};

// p[a] q[b] - p[b] q[a], the second product rounding first.
inline float Minor(const float* p, const float* q, int a, int b) { return std::fma(p[a], q[b], -(p[b] * q[a])); }

// sign (x1 u1 - x2 u2 + x3 u3): the first product rounds, the others are
// fused on. The sign goes onto the elements, which is exact, so that an all-
// zero cofactor comes out +0 rather than -0.
inline float Cofactor3(float sign, float x1, float u1, float x2, float u2, float x3, float u3) {
  return std::fma(sign * x3, u3, std::fma(-sign * x2, u2, (sign * x1) * u1));
}

struct Rows {
  float m[4][4];
};

Rows Read(const be_f32* a) {
  Rows r;
  for (int i = 0; i < 16; ++i) r.m[i / 4][i % 4] = a[i];
  return r;
}

// The initialiser is positional, so the calls must keep the order in which Minors declares its
// fields; a swapped pair would still compile.
Minors MinorsOf(const Rows& r) {
  const float *m0 = r.m[0], *m1 = r.m[1], *m2 = r.m[2], *m3 = r.m[3];
  return {Minor(m0, m1, 0, 1), Minor(m0, m1, 0, 2), Minor(m0, m1, 0, 3), Minor(m0, m1, 1, 2),
          Minor(m0, m1, 1, 3), Minor(m0, m1, 2, 3), Minor(m2, m3, 0, 1), Minor(m2, m3, 0, 2),
          Minor(m2, m3, 0, 3), Minor(m2, m3, 1, 2), Minor(m2, m3, 1, 3), Minor(m2, m3, 2, 3)};
}

// Each s minor meets the t minor of the two remaining columns, with signs + - + + - +. For a
// diagonal of 2, 3, 4, 5 only s01 = 6 and t23 = 20 are nonzero, giving 120.
float DeterminantOf(const Minors& k) {
  float d = k.s01 * k.t23;
  d = std::fma(-k.s02, k.t13, d);
  d = std::fma(k.s03, k.t12, d);
  d = std::fma(k.s12, k.t03, d);
  d = std::fma(-k.s13, k.t02, d);
  return std::fma(k.s23, k.t01, d);
}

}  // namespace

float MatrixDeterminant4(GuestPtr<be_f32> m) { return DeterminantOf(MinorsOf(Read(FloatsAt(m)))); }

void MatrixScaleElements(GuestPtr<be_f32> m, float factor) {
  be_f32* a = FloatsAt(m);
  for (int i = 0; i < 16; ++i) a[i] = a[i] * factor;
}

void InvertMatrix4x4(GuestPtr<be_f32> m) {
  be_f32* a = FloatsAt(m);
  const Rows r = Read(a);
  const Minors k = MinorsOf(r);
  const float d = DeterminantOf(k);
  // The compare is exact, with no tolerance, and comes before the first write, so a singular
  // matrix keeps its elements.
  if (d == kZero->get()) return;
  // Rows 0 and 1 of the table pair the other upper row with the t minors; rows 2 and 3 pair the
  // other lower row with the s minors.
  const float(*e)[4] = r.m;
  // cofactor[row][column]; the adjugate is its transpose.
  const float cofactor[4][4] = {
      {Cofactor3(1, e[1][1], k.t23, e[1][2], k.t13, e[1][3], k.t12),
       Cofactor3(-1, e[1][0], k.t23, e[1][2], k.t03, e[1][3], k.t02),
       Cofactor3(1, e[1][0], k.t13, e[1][1], k.t03, e[1][3], k.t01),
       Cofactor3(-1, e[1][0], k.t12, e[1][1], k.t02, e[1][2], k.t01)},
      {Cofactor3(-1, e[0][1], k.t23, e[0][2], k.t13, e[0][3], k.t12),
       Cofactor3(1, e[0][0], k.t23, e[0][2], k.t03, e[0][3], k.t02),
       Cofactor3(-1, e[0][0], k.t13, e[0][1], k.t03, e[0][3], k.t01),
       Cofactor3(1, e[0][0], k.t12, e[0][1], k.t02, e[0][2], k.t01)},
      {Cofactor3(1, e[3][1], k.s23, e[3][2], k.s13, e[3][3], k.s12),
       Cofactor3(-1, e[3][0], k.s23, e[3][2], k.s03, e[3][3], k.s02),
       Cofactor3(1, e[3][0], k.s13, e[3][1], k.s03, e[3][3], k.s01),
       Cofactor3(-1, e[3][0], k.s12, e[3][1], k.s02, e[3][2], k.s01)},
      {Cofactor3(-1, e[2][1], k.s23, e[2][2], k.s13, e[2][3], k.s12),
       Cofactor3(1, e[2][0], k.s23, e[2][2], k.s03, e[2][3], k.s02),
       Cofactor3(-1, e[2][0], k.s13, e[2][1], k.s03, e[2][3], k.s01),
       Cofactor3(1, e[2][0], k.s12, e[2][1], k.s02, e[2][2], k.s01)},
  };
  for (int row = 0; row < 4; ++row) {
    // The swapped indices do the transposing: cofactor[0][1] lands in a[4].
    for (int column = 0; column < 4; ++column) a[4 * column + row] = cofactor[row][column];
  }
  // With 2 along the diagonal, d is 16 and each diagonal cofactor 8, so the scaling leaves 0.5.
  MatrixScaleElements(m, kOne->get() / d);
}

void CopyInvertMatrix4x4(GuestPtr<be_f32> destination, GuestPtr<be_f32> source) {
  // memmove allows the two matrices to overlap or be the same one.
  std::memmove(static_cast<void*>(FloatsAt(destination)), static_cast<const void*>(FloatsAt(source)),
               16 * sizeof(be_f32));
  InvertMatrix4x4(destination);
}

}  // namespace korvend::math
