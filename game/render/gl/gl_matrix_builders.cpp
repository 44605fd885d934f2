/*
 * Multiplies a rotation, a frustum or an orthographic projection into a column-major matrix. Each
 * gl entry first drops arguments it cannot use, then hands the top of the current stack to the
 * matching Apply function and raises that stack's two changed flags. The Apply functions fill
 * their operand in a shared scratch matrix and write the product back over the input, so the
 * matrix passed in must not be that scratch.
 */
#include "game/render/gl/gl_matrix_builders.h"

#include "game/render/gl/gl_matrix_scratch.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/matrix_multiply.h"
#include "game/render/image_constants_gl.h"

#include <cmath>

namespace korvend::render {
namespace {

be_f32* Cleared(GuestGlobal<GlScratchMatrix>& scratch) {
  be_f32* m = scratch->data();
  for (int k = 0; k < 16; ++k) m[k] = 0.0f;
  return m;
}

// Steps of five reach words 0, 5, 10 and 15, the diagonal.
be_f32* Identity(GuestGlobal<GlScratchMatrix>& scratch) {
  be_f32* m = Cleared(scratch);
  for (int k = 0; k < 16; k += 5) m[k] = 1.0f;
  return m;
}

// The comparison is strict, so a component equal to epsilon still counts, and so does NaN.
bool Small(float v) { return kGlEpsilon->get() > std::fabs(v); }

void MarkCurrentChanged() {
  GlMatrixStack& stack = CurrentMatrixStack();
  stack.changed = 1;
  stack.changed_aux = 1;
}

// The rotation about the axis (x, y, z) of unit length, t = 1 - c.
void SetGeneralRotation(be_f32* r, float x, float y, float z, float s, float c) {
  // Only the upper 3x3 is written; the caller supplies an identity for the rest. For the axis (0,
  // 0, 1) this gives r[1] = s, r[4] = -s and r[10] = t + c = 1.
  float t = 1.0f - c;
  r[0] = x * x * t + c;
  r[1] = x * y * t + z * s;
  r[2] = x * z * t - y * s;
  r[4] = x * y * t - z * s;
  r[5] = y * y * t + c;
  r[6] = y * z * t + x * s;
  r[8] = x * z * t + y * s;
  r[9] = y * z * t - x * s;
  r[10] = z * z * t + c;
}

}  // namespace

void ApplyAxisRotation(be_f32* matrix, float angle_degrees, float x, float y, float z) {
  be_f32* r = Identity(gRotationScratch);
  float theta = angle_degrees * kDegreesToRadians->get();
  float s = static_cast<float>(std::sin(static_cast<double>(theta)));
  float c = static_cast<float>(std::cos(static_cast<double>(theta)));
  bool small_x = Small(x), small_y = Small(y), small_z = Small(z);
  // Leaves before the division by the axis length below, which could be zero here.
  if (small_x && small_y && small_z) return;
  if (small_y && small_z) {
    r[5] = c;
    r[10] = c;
    // A negative component turns the other way by flipping the sine; its size does not matter.
    // With x = -3 and 90 degrees, r[6] is -1 and r[9] is 1.
    r[6] = x < 0.0f ? -s : s;
    r[9] = x < 0.0f ? s : -s;
  } else if (small_x && small_z) {
    r[0] = c;
    r[10] = c;
    r[2] = y < 0.0f ? s : -s;
    r[8] = y < 0.0f ? -s : s;
  } else if (small_x && small_y) {
    r[0] = c;
    r[5] = c;
    r[1] = z < 0.0f ? -s : s;
    r[4] = z < 0.0f ? s : -s;
  } else {
    // Small components still enter the length here. The axis (3, 4, 0) has length 5 and becomes
    // (0.6, 0.8, 0).
    float length = std::sqrt(x * x + y * y + z * z);
    SetGeneralRotation(r, x / length, y / length, z / length, s, c);
  }
  MultiplyMatrix4x4(matrix, r, matrix);
}

void ApplyFrustum(be_f32* matrix, float left, float right, float bottom, float top, float near, float far) {
  be_f32* f = Cleared(gFrustumScratch);
  f[0] = 2.0f * near / (right - left);
  f[5] = 2.0f * near / (top - bottom);
  f[8] = (right + left) / (right - left);
  f[9] = (top + bottom) / (top - bottom);
  // With near 1 and far 3, f[10] and f[14] are both -1.5. Eye z = -1 gives depth 0, and z = -3
  // gives 3, which w = 3 divides to 1.
  f[10] = -far / (far - near);
  f[11] = -1.0f;
  f[14] = -(far * near) / (far - near);
  MultiplyMatrix4x4(matrix, f, matrix);
}

void ApplyOrtho(be_f32* matrix, float left, float right, float bottom, float top, float near, float far) {
  be_f32* o = Cleared(gOrthoScratch);
  o[0] = 2.0f / (right - left);
  o[5] = 2.0f / (top - bottom);
  // With near 1 and far 3, o[10] and o[14] are both -0.5, so eye z = -1 gives 0 and z = -3 gives 1
  // with w left at 1.
  o[10] = -1.0f / (far - near);
  o[12] = -(right + left) / (right - left);
  o[13] = -(top + bottom) / (top - bottom);
  o[14] = -near / (far - near);
  o[15] = 1.0f;
  MultiplyMatrix4x4(matrix, o, matrix);
}

void glRotatef(float angle_degrees, float x, float y, float z) {
  if (std::fabs(angle_degrees) < kGlEpsilon->get()) return;
  ApplyAxisRotation(CurrentMatrix(), angle_degrees, x, y, z);
  MarkCurrentChanged();
}

void glFrustumf(float left, float right, float bottom, float top, float near, float far) {
  // The negated comparisons also refuse a NaN near or far. The equality tests keep the divisors in
  // ApplyFrustum from being a difference of equal values.
  if (left == right || bottom == top || near == far || !(near > 0.0f) || !(far > 0.0f)) return;
  ApplyFrustum(CurrentMatrix(), left, right, bottom, top, near, far);
  MarkCurrentChanged();
}

void glOrthof(float left, float right, float bottom, float top, float near, float far) {
  // Near and far may be zero or negative here, since no depth is divided by w.
  if (left == right || bottom == top || near == far) return;
  ApplyOrtho(CurrentMatrix(), left, right, bottom, top, near, far);
  MarkCurrentChanged();
}

}  // namespace korvend::render
