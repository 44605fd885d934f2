#pragma once
// View helpers on the current GL matrix: the look-at viewing transform and
// the two-dimensional orthographic projection. They take no lock and record
// no error.

namespace korvend::render {

// current = current x V x translation(-eye), V the rotation whose rows are
// side, up and the negated view direction. When eye and centre coincide, or
// up is parallel to the view direction (a length 0 or not finite), the matrix
// is left unchanged and the call is logged at debug level.
void LookAt(float eye_x, float eye_y, float eye_z, float centre_x, float centre_y, float centre_z, float up_x,
            float up_y, float up_z);
// glOrthof(left, right, bottom, top, 0, 1).
void Ortho2D(float left, float right, float bottom, float top);

}  // namespace korvend::render
