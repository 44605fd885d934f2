/*
 * Applies rotations, translations and scales to 4x4 matrices in place, and multiplies a vector by
 * a matrix. The arithmetic for building matrices lives in matrix_steps, shared by the single-step
 * functions and the combined one. Guest entry points resolve their pointers with FloatsAt and make
 * no null check of their own, so callers must pass valid addresses.
 */
#include "game/math/matrix_builders.h"

#include "game/math/fma_clones.h"
#include "game/math/matrix_steps.h"
#include "game/math/sin_cos_series.h"

#include <cmath>

namespace korvend::math {
namespace {

be_f32* FloatsAt(GuestPtr<be_f32> p) { return GuestRecord<be_f32>(p.address()); }

}  // namespace

KORVEND_FMA_CLONES void RotateColumnsX(be_f32* m, float s, float c) { matrix_steps::RotateX(m, s, c); }

KORVEND_FMA_CLONES void RotateColumnsY(be_f32* m, float s, float c) { matrix_steps::RotateY(m, s, c); }

KORVEND_FMA_CLONES void RotateColumnsZ(be_f32* m, float s, float c) { matrix_steps::RotateZ(m, s, c); }

KORVEND_FMA_CLONES void TranslateMatrix(be_f32* m, float x, float y, float z) { matrix_steps::Translate(m, x, y, z); }

// Every step changes a row from that row alone, so each row goes through
// all of them in registers.
KORVEND_FMA_CLONES void TranslateRotateScaleMatrix(be_f32* to, const be_f32* from, const be_f32* t, const be_f32* a,
                                                   const be_f32* s) {
  // The zeros for a null t or s are placeholders that never enter the arithmetic, since the loop
  // tests the pointers again.
  const float tx = t != nullptr ? float{t[0]} : 0.0f, ty = t != nullptr ? float{t[1]} : 0.0f,
              tz = t != nullptr ? float{t[2]} : 0.0f;
  const SinCosValues z = SinCosOfAngle(a[2]);
  const SinCosValues y = SinCosOfAngle(a[1]);
  const SinCosValues x = SinCosOfAngle(a[0]);
  const float sx = s != nullptr ? float{s[0]} : 0.0f, sy = s != nullptr ? float{s[1]} : 0.0f,
              sz = s != nullptr ? float{s[2]} : 0.0f;
  for (int r = 0; r < 4; ++r) {
    float c0 = from[4 * r + 0], c1 = from[4 * r + 1], c2 = from[4 * r + 2], c3 = from[4 * r + 3];
    // This has to come before the rotations, because it needs the row's original first three
    // elements. Skipping it for a null t, instead of adding zeros, leaves c3 bit for bit as it
    // was, even a negative zero.
    if (t != nullptr) c3 = c3 + matrix_steps::TranslateRowSum(r, c0, c1, c2, tx, ty, tz);
    // Rotations do not commute, so the order Z, Y, X is fixed; each one works on the columns the
    // previous one left.
    matrix_steps::RotateRowXZ(c0, c1, z.sin, z.cos);
    matrix_steps::RotateRowY(c0, c2, y.sin, y.cos);
    matrix_steps::RotateRowXZ(c1, c2, x.sin, x.cos);
    // The bottom row is left unscaled, although the rotations do change it.
    if (s != nullptr && r < 3) {
      c0 = matrix_steps::ScaleElement(c0, sx);
      c1 = matrix_steps::ScaleElement(c1, sy);
      c2 = matrix_steps::ScaleElement(c2, sz);
    }
    // Row r of the source is fully read before row r is stored, which lets both pointers name the
    // same matrix; an overlap shifted by a row would read values already overwritten.
    to[4 * r + 0] = c0;
    to[4 * r + 1] = c1;
    to[4 * r + 2] = c2;
    to[4 * r + 3] = c3;
  }
}

KORVEND_FMA_CLONES void ApplyRotationX(GuestPtr<be_f32> m, float angle) {
  const SinCosValues sc = SinCosOfAngle(angle);
  matrix_steps::RotateX(FloatsAt(m), sc.sin, sc.cos);
}

KORVEND_FMA_CLONES void ApplyRotationY(GuestPtr<be_f32> m, float angle) {
  const SinCosValues sc = SinCosOfAngle(angle);
  matrix_steps::RotateY(FloatsAt(m), sc.sin, sc.cos);
}

KORVEND_FMA_CLONES void ApplyRotationZ(GuestPtr<be_f32> m, float angle) {
  const SinCosValues sc = SinCosOfAngle(angle);
  matrix_steps::RotateZ(FloatsAt(m), sc.sin, sc.cos);
}

void ApplyTranslation(GuestPtr<be_f32> m, GuestPtr<be_f32> v) {
  const be_f32* p = FloatsAt(v);
  // The three floats are passed by value, so they are read before the matrix changes.
  TranslateMatrix(FloatsAt(m), p[0], p[1], p[2]);
}

void ApplyTranslationXYZ(GuestPtr<be_f32> m, float x, float y, float z) { TranslateMatrix(FloatsAt(m), x, y, z); }

KORVEND_FMA_CLONES void TransformVectorByMatrix(GuestPtr<be_f32> m, GuestPtr<be_f32> in, GuestPtr<be_f32> out) {
  const be_f32* a = FloatsAt(m);
  const be_f32* v = FloatsAt(in);
  float x = v[0], y = v[1], z = v[2], w = v[3];
  // Results wait here until the last row has been read, so out may overlap the matrix as well as
  // the input.
  float result[4];
  for (int r = 0; r < 4; ++r) {
    const be_f32* row = a + 4 * r;
    // Only this first product rounds by itself; the other three are fused onto it in column order,
    // and reordering them could change the last bits. With w = 1 column 3 is added in full, and
    // with w = 0 a finite translation has no effect.
    float sum = row[0] * x;
    sum = std::fma(row[1].get(), y, sum);
    sum = std::fma(row[2].get(), z, sum);
    result[r] = std::fma(row[3].get(), w, sum);
  }
  be_f32* o = FloatsAt(out);
  for (int r = 3; r >= 0; --r) o[r] = result[r];
}

}  // namespace korvend::math
