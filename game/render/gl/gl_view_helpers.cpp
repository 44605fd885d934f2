/*
 * Builds viewing and projection transforms and multiplies them onto the current GL matrix. LookAt
 * derives an orthonormal basis, and touches the matrix only once both of its lengths have proved
 * usable.
 */
#include "game/render/gl/gl_view_helpers.h"

#include "game/render/gl/gl_matrix_builders.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <array>
#include <cmath>

namespace korvend::render {
namespace {

struct Vec3 {
  float x, y, z;
};

// The cross products' components are fused multiply-subtracts.
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {std::fma(a.y, b.z, -(a.z * b.y)), std::fma(a.z, b.x, -(a.x * b.z)), std::fma(a.x, b.y, -(a.y * b.x))};
}

// Squares too large for a float make the length infinite, and tiny ones can make it 0; Usable
// rejects both.
float Length(const Vec3& v) { return std::sqrt(std::fma(v.z, v.z, std::fma(v.y, v.y, v.x * v.x))); }

// Degenerate input would fill the matrix with infinities and NaNs that every
// later draw inherits.
bool Usable(float length) { return length != 0.0f && std::isfinite(length); }

Vec3 Scaled(const Vec3& v, float length) { return {v.x / length, v.y / length, v.z / length}; }

}  // namespace

void LookAt(float eye_x, float eye_y, float eye_z, float centre_x, float centre_y, float centre_z, float up_x,
            float up_y, float up_z) {
  // With eye (0, 0, 5), centre at the origin and up (0, 1, 0), forward is (0, 0, -1), side (1, 0,
  // 0) and the new up (0, 1, 0): the rotation is the identity and the translation moves the origin
  // to z = -5.
  Vec3 forward{centre_x - eye_x, centre_y - eye_y, centre_z - eye_z};
  float forward_length = Length(forward);
  Vec3 side{};
  float side_length = 0.0f;
  if (Usable(forward_length)) {
    forward = Scaled(forward, forward_length);
    side = Cross(forward, {up_x, up_y, up_z});
    side_length = Length(side);
  }
  if (!Usable(forward_length) || !Usable(side_length)) {
    VELA_LOG("render", spdlog::level::debug,
             "LookAt from ({}, {}, {}) to ({}, {}, {}) with up ({}, {}, {}) has no view direction; matrix unchanged",
             eye_x, eye_y, eye_z, centre_x, centre_y, centre_z, up_x, up_y, up_z);
    return;
  }
  side = Scaled(side, side_length);
  // Needs no scaling: side and forward are already perpendicular and of length 1.
  Vec3 up = Cross(side, forward);

  GuestStackScratch scratch(16 * sizeof(be_f32));
  auto* view = scratch.as<be_f32>();
  // Column by column, as glMultMatrixf reads it, so side, up and -forward form the rows.
  const std::array<float, 16> columns = {side.x, up.x, -forward.x, 0.0f, side.y, up.y, -forward.y, 0.0f,
                                         side.z, up.z, -forward.z, 0.0f, 0.0f,   0.0f, 0.0f,       1.0f};
  for (size_t i = 0; i < columns.size(); ++i) view[i] = columns[i];
  glMultMatrixf(GuestPtr<const be_f32>(scratch.address()));
  // Comes after the rotation, so points are moved relative to the eye before they are rotated.
  glTranslatef(-eye_x, -eye_y, -eye_z);
}

void Ortho2D(float left, float right, float bottom, float top) { glOrthof(left, right, bottom, top, 0.0f, 1.0f); }

}  // namespace korvend::render
