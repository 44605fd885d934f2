/*
 * Puts view records into their starting states and converts between the horizontal and vertical
 * view angles. Construction only fills byte ranges, while the reset writes a whole default pose,
 * lens and clip range. The reset also reads the display aspect from the view table, so that must
 * be set beforehand. Both address runs of fields by offset and count, so they depend on the field
 * order in ViewRecord.
 */
#include "game/views/view_record.h"

#include "game/math/image_constants_math.h"
#include "game/views/image_constants_views.h"
#include "game/views/view_table.h"

#include "platform/crt/math_functions.h"

#include <cstddef>
#include <cstring>

namespace korvend::views {
namespace {

// `count` floats from byte `offset` of the record.
void Fill(ViewRecord& view, size_t offset, size_t count, float value) {
  auto* floats = reinterpret_cast<be_f32*>(reinterpret_cast<uint8_t*>(&view) + offset);
  for (size_t i = 0; i < count; ++i) floats[i] = value;
}

void Clear(ViewRecord& view, size_t offset, size_t bytes) {
  std::memset(reinterpret_cast<uint8_t*>(&view) + offset, 0, bytes);
}

void LoadIdentity(be_f32* m) { std::memcpy(static_cast<void*>(m), math::IdentityMatrix.get(), 16 * sizeof(be_f32)); }

// K_angleFactor x atan(tangent), the product rounded to single.
float AngleFromTangent(double tangent) {
  return static_cast<float>(static_cast<double>(*K_angleFactor) * crt::atan(tangent));
}

}  // namespace

void ConstructViewRecord(GuestPtr<ViewRecord> record) {
  ViewRecord& view = *record;
  const float clear = *ClearFloat;
  // Six floats from +12 run through position and on into angles, ending at +35.
  Fill(view, offsetof(ViewRecord, position), 6, clear);
  // The three matrices, +48 to +239.
  Clear(view, offsetof(ViewRecord, view_matrix), 3 * sizeof(view.view_matrix));
  // side_planes, axis and centre_offset, +284 to +351.
  Fill(view, offsetof(ViewRecord, side_planes), 17, clear);
}

void InitViewRecord(GuestPtr<ViewRecord> record) {
  ViewRecord& view = *record;
  Fill(view, offsetof(ViewRecord, position), 6, 0.0f);
  view.vert_angle = *K_defaultAngle;
  // This product is rounded to single before the arc tangent; HorizontalAngleOf passes its product
  // on in double, so the two can differ in the last bits.
  const float tangent = static_cast<float>(crt::tan(double{*K_defaultTanArg}) * gViewTable->display_aspect);
  view.horz_angle = AngleFromTangent(tangent);
  view.slot = 0;
  // In this mode a pose update copies param_a and param_b over position and angles, so the
  // parameters cleared below keep the pose zero.
  view.mode = kViewModeAngles;
  view.near_dist = *UnitFloat;
  view.far_dist = *K_defaultFar;
  Fill(view, offsetof(ViewRecord, centre_offset), 2, *ClearFloat);
  // param_a, param_b, param_c and the two spare floats, +240 to +275.
  Clear(view, offsetof(ViewRecord, param_a), 9 * sizeof(be_f32));
  LoadIdentity(view.view_matrix);
  LoadIdentity(view.inverse_view_matrix);
  LoadIdentity(view.proj_matrix);
  view.axis[0] = *ClearFloat;
  view.axis[1] = *ClearFloat;
  // The axis has to agree with the identity matrices above, under which the eye looks along
  // negative z.
  view.axis[2] = *FlipFloat;
}

float HorizontalAngleOf(float vert_angle, float aspect) {
  const float half = *K_projFactor * vert_angle;
  return AngleFromTangent(crt::tan(static_cast<double>(half)) * aspect);
}

float VerticalAngleOf(float horz_angle, float aspect) {
  const float half = *K_projFactor * horz_angle;
  // The reciprocal undoes the other function's multiplication: with an aspect of 2, a tangent of
  // 0.5 becomes 1.0 there and 0.5 again here.
  const float inverse_aspect = *UnitFloat / aspect;
  return AngleFromTangent(crt::tan(static_cast<double>(half)) * inverse_aspect);
}

}  // namespace korvend::views
