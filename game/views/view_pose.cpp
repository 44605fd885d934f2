/*
 * Works out a view's position and angles from param_a, param_b and param_c, whose meaning depends
 * on the mode: param_a is the eye in the angles and look-at modes but the centre in orbit mode.
 * SetViewLookAt only stores its inputs; the pose follows when UpdateView calls UpdateViewPose.
 */
#include "game/views/view_pose.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/views/image_constants_views.h"
#include "game/views/view_table.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/math_functions.h"

#include <cmath>
#include <cstring>

namespace korvend::views {

// row[0] x, fused + row[1] y, fused + row[2] z, inwards from the last
// product, which rounds alone.
float TranslationDot(const be_f32* row, float x, float y, float z) {
  return std::fma(float{row[0]}, x, std::fma(float{row[1]}, y, row[2] * z));
}

namespace {

void CopyVector(be_f32* to, const be_f32* from) { std::memcpy(static_cast<void*>(to), from, 3 * sizeof(be_f32)); }

void AimAtTarget(ViewRecord& view) {
  CopyVector(view.position, view.param_a);
  const float dx = view.param_b[0] - view.param_a[0];
  const float dy = view.param_b[1] - view.param_a[1];
  const float dz = view.param_b[2] - view.param_a[2];
  const float h = std::fma(dz, dz, dx * dx);
  // Pitch is the rise over the horizontal distance: a target 10 up and 10 away gives 45 degrees.
  view.angles[0] = static_cast<float>(crt::atan2(dy, std::sqrt(h)));
  // Yaw 0 looks along -z, hence both negations: dx = 10, dz = -10 gives atan2(-10, 10), or -45
  // degrees.
  view.angles[1] = static_cast<float>(crt::atan2(-dx, -dz));
  view.angles[2] = view.param_c;
}

}  // namespace

// Clears the parameters before storing, so a null eye or target leaves that point at the origin
// instead of keeping its former value. Returns 0 without a current view.
uint32_t SetViewLookAt(GuestPtr<const be_f32> eye, GuestPtr<const be_f32> target, float roll) {
  ViewRecord* view = CurrentView();
  if (!view) return 0;
  // param_a, param_b, param_c and the two spare floats.
  std::memset(reinterpret_cast<uint8_t*>(view) + offsetof(ViewRecord, param_a), 0, 9 * sizeof(be_f32));
  if (eye) CopyVector(view->param_a, eye.get());
  if (target) CopyVector(view->param_b, target.get());
  view->param_c = roll;
  view->mode = kViewModeLookAt;
  return 1;
}

// Copies the point to `out` but returns a pointer into the view record itself, so a write through
// the result changes the view. Null means no current view, no `out`, or a mode without a focus
// point.
GuestPtr<be_f32> GetViewFocusPoint(GuestPtr<be_f32> out) {
  ViewRecord* view = CurrentView();
  if (!view || !out) return GuestPtr<be_f32>();
  be_f32* point = nullptr;
  if (view->mode == kViewModeLookAt) {
    point = view->param_b;
  } else if (view->mode == kViewModeOrbit) {
    point = view->param_a;
  } else {
    return GuestPtr<be_f32>();
  }
  CopyVector(out.get(), point);
  return GuestPtrTo(point);
}

// A mode without a case keeps the pose it had; screen mode clears the position but leaves the
// angles alone.
void UpdateViewPose(GuestPtr<ViewRecord> record) {
  ViewRecord& view = *record;
  switch (view.mode) {
    case kViewModeAngles:
      CopyVector(view.position, view.param_a);
      CopyVector(view.angles, view.param_b);
      break;
    case kViewModeLookAt:
      AimAtTarget(view);
      break;
    case kViewModeOrbit:
      UpdateOrbitPose(record);
      break;
    case kViewModeScreen:
      for (be_f32& p : view.position) p = *ClearFloat;
      break;
    default:
      break;
  }
}

// Builds a frame at the centre, turns it by the angles and puts the eye at (0, 0, distance) in it.
// With centre (5, 0, 0), no rotation and distance 10, the eye is at (5, 0, 10), looking back along
// -z at the centre.
void UpdateOrbitPose(GuestPtr<ViewRecord> record) {
  ViewRecord& view = *record;
  CopyVector(view.angles, view.param_b);
  GuestStackScratch scratch(16 * sizeof(be_f32));
  be_f32* m = scratch.as<be_f32>();
  const GuestPtr<be_f32> matrix(scratch.address());
  std::memcpy(static_cast<void*>(m), math::IdentityMatrix.get(), 16 * sizeof(be_f32));
  const float cx = view.param_a[0], cy = view.param_a[1], cz = view.param_a[2];
  for (int r = 0; r < 4; ++r) {
    be_f32* row = m + 4 * r;
    // The translation goes in before the rotations, so the frame turns about the centre and not
    // about the world origin.
    const float d = TranslationDot(row, cx, cy, cz);
    row[3] = row[3] + d;
  }
  math::ApplyRotationY(matrix, view.param_b[1]);
  math::ApplyRotationX(matrix, view.param_b[0]);
  math::ApplyRotationZ(matrix, view.param_b[2]);
  const float clear = *ClearFloat, distance = view.param_c;
  for (int r = 0; r < 3; ++r) {
    const be_f32* row = m + 4 * r;
    // ClearFloat cancels the x and y columns, which leaves column 2 times the distance plus the
    // centre held in column 3.
    view.position[r] = std::fma(row[0] + row[1], clear, row[2] * distance) + row[3];
  }
}

}  // namespace korvend::views
