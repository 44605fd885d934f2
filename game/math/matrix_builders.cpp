#include "game/math/matrix_builders.h"

#include "game/math/fma_clones.h"
#include "game/math/matrix_steps.h"
#include "game/math/sin_cos.h"

#include <cmath>

namespace korvend::math {
namespace {

be_f32* FloatsAt(GuestPtr<be_f32> p) { return GuestRecord<be_f32>(p.address()); }

struct SinCos {
  float sin, cos;
};

SinCos SinCosOf(float angle) {
  be_f32 values[2];  // sine, then cosine, as the console keeps them
  ComputeSinCos(&values[0], &values[1], angle);
  return {values[0], values[1]};
}

}  // namespace

KORVEND_FMA_CLONES void RotateColumnsX(be_f32* m, float s, float c) { matrix_steps::RotateX(m, s, c); }

KORVEND_FMA_CLONES void RotateColumnsY(be_f32* m, float s, float c) { matrix_steps::RotateY(m, s, c); }

KORVEND_FMA_CLONES void RotateColumnsZ(be_f32* m, float s, float c) { matrix_steps::RotateZ(m, s, c); }

KORVEND_FMA_CLONES void TranslateMatrix(be_f32* m, float x, float y, float z) { matrix_steps::Translate(m, x, y, z); }

void ApplyRotationX(GuestPtr<be_f32> m, float angle) {
  SinCos sc = SinCosOf(angle);
  RotateColumnsX(FloatsAt(m), sc.sin, sc.cos);
}

void ApplyRotationY(GuestPtr<be_f32> m, float angle) {
  SinCos sc = SinCosOf(angle);
  RotateColumnsY(FloatsAt(m), sc.sin, sc.cos);
}

void ApplyRotationZ(GuestPtr<be_f32> m, float angle) {
  SinCos sc = SinCosOf(angle);
  RotateColumnsZ(FloatsAt(m), sc.sin, sc.cos);
}

void ApplyTranslation(GuestPtr<be_f32> m, GuestPtr<be_f32> v) {
  const be_f32* p = FloatsAt(v);
  TranslateMatrix(FloatsAt(m), p[0], p[1], p[2]);
}

void ApplyTranslationXYZ(GuestPtr<be_f32> m, float x, float y, float z) { TranslateMatrix(FloatsAt(m), x, y, z); }

KORVEND_FMA_CLONES void TransformVectorByMatrix(GuestPtr<be_f32> m, GuestPtr<be_f32> in, GuestPtr<be_f32> out) {
  const be_f32* a = FloatsAt(m);
  const be_f32* v = FloatsAt(in);
  float x = v[0], y = v[1], z = v[2], w = v[3];
  float result[4];
  for (int r = 0; r < 4; ++r) {
    const be_f32* row = a + 4 * r;
    float sum = row[0] * x;
    sum = std::fma(row[1].get(), y, sum);
    sum = std::fma(row[2].get(), z, sum);
    result[r] = std::fma(row[3].get(), w, sum);
  }
  be_f32* o = FloatsAt(out);
  for (int r = 3; r >= 0; --r) o[r] = result[r];
}

}  // namespace korvend::math
