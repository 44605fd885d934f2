#pragma once
// Rotation, perspective frustum and orthographic projection on the current
// GL matrix. Each builds its operand in a scratch matrix and multiplies it
// in: matrix = matrix x operand, column-major. The projections map the eye
// depths -near and -far to 0 and 1, the device's depth range.

#include "generated/default/be.h"

namespace korvend::render {

// Ignored entirely (no flags) when abs(angle) is below epsilon; with an axis
// whose components are all below epsilon the matrix stays but the flags are
// still set.
void glRotatef(float angle_degrees, float x, float y, float z);
// Refused unless left != right, bottom != top, near != far, near > 0, far > 0.
void glFrustumf(float left, float right, float bottom, float top, float near, float far);
// Refused unless left != right, bottom != top, near != far.
void glOrthof(float left, float right, float bottom, float top, float near, float far);

// A component counts only when it is not below epsilon; a lone component
// rotates about its axis by its sign, the small ones beside it ignored.
void ApplyAxisRotation(be_f32* matrix, float angle_degrees, float x, float y, float z);
void ApplyFrustum(be_f32* matrix, float left, float right, float bottom, float top, float near, float far);
void ApplyOrtho(be_f32* matrix, float left, float right, float bottom, float top, float near, float far);

}  // namespace korvend::render
