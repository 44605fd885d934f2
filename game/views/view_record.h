#pragma once
// One view (camera) of the view manager: its pose, view angles, matrices,
// clip distances, frustum side planes and the bytes that say whether it is
// open, enabled and in which slot. A memory format read by offset across the
// game: big-endian, matrices row-major with the translation in elements 3,
// 7 and 11. View space has the eye at the origin, x right, y up, looking
// along negative z.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::views {

// How a view's pose and projection are derived each update.
enum ViewMode : uint8_t {
  kViewModeAngles = 0,   // position = param_a, angles = param_b
  kViewModeLookAt = 1,   // eye param_a aimed at param_b, roll param_c
  kViewModeOrbit = 2,    // about param_a at angles param_b, distance param_c
  kViewModeOwned = 3,    // position and angles as the owner wrote them
  kViewModePixels = 4,   // as 3, orthographic over the display in pixels
  kViewModeScreen = 5,   // eye at the origin, perspective onto the display plane, y down
};

struct ViewRecord {
  uint8_t id;  // index in the view table
  uint8_t open;
  uint8_t mode;  // ViewMode
  int8_t slot;   // 0..3 while enabled
  uint8_t pad_4[4];
  uint8_t enabled;  // takes part in the choice of the default view
  uint8_t pad_9[3];
  be_f32 position[3];  // eye in world space
  be_f32 angles[3];    // pitch, yaw, roll
  be_f32 horz_angle;
  be_f32 vert_angle;
  be_f32 proj_scale;  // focal length in pixels
  be_f32 view_matrix[16];          // world to view
  be_f32 inverse_view_matrix[16];  // view to world
  be_f32 proj_matrix[16];
  be_f32 param_a[3];
  be_f32 param_b[3];
  be_f32 param_c;
  be_f32 param_spare[2];
  be_f32 near_dist;
  be_f32 far_dist;
  be_f32 side_planes[12];  // left, right, bottom, top inward unit normals in view space
  be_f32 axis[3];          // viewing direction in world space
  be_f32 centre_offset[2];  // projection centre off the display's middle, clamped to -1..1
  be_f32 centre_pixels[2];  // the same in pixels
};
KORVEND_RECORD_SIZE(ViewRecord, 360);
KORVEND_FIELD_AT(ViewRecord, id, 0);
KORVEND_FIELD_AT(ViewRecord, open, 1);
KORVEND_FIELD_AT(ViewRecord, mode, 2);
KORVEND_FIELD_AT(ViewRecord, slot, 3);
KORVEND_FIELD_AT(ViewRecord, enabled, 8);
KORVEND_FIELD_AT(ViewRecord, position, 12);
KORVEND_FIELD_AT(ViewRecord, angles, 24);
KORVEND_FIELD_AT(ViewRecord, horz_angle, 36);
KORVEND_FIELD_AT(ViewRecord, vert_angle, 40);
KORVEND_FIELD_AT(ViewRecord, proj_scale, 44);
KORVEND_FIELD_AT(ViewRecord, view_matrix, 48);
KORVEND_FIELD_AT(ViewRecord, inverse_view_matrix, 112);
KORVEND_FIELD_AT(ViewRecord, proj_matrix, 176);
KORVEND_FIELD_AT(ViewRecord, param_a, 240);
KORVEND_FIELD_AT(ViewRecord, param_b, 252);
KORVEND_FIELD_AT(ViewRecord, param_c, 264);
KORVEND_FIELD_AT(ViewRecord, param_spare, 268);
KORVEND_FIELD_AT(ViewRecord, near_dist, 276);
KORVEND_FIELD_AT(ViewRecord, far_dist, 280);
KORVEND_FIELD_AT(ViewRecord, side_planes, 284);
KORVEND_FIELD_AT(ViewRecord, axis, 332);
KORVEND_FIELD_AT(ViewRecord, centre_offset, 344);
KORVEND_FIELD_AT(ViewRecord, centre_pixels, 352);

// Clears position and angles, the three matrices (to zero bytes) and the
// planes, axis and centre offset; nothing else.
void ConstructViewRecord(GuestPtr<ViewRecord> record);
// Resets a record to the default view; id, open, enabled, proj_scale,
// side_planes and centre_pixels keep their values.
void InitViewRecord(GuestPtr<ViewRecord> record);

// The angle pairs: the other angle from the display aspect at the time of
// the call (tangent and arc tangent in double, the angle's half rounded to
// single first).
float HorizontalAngleOf(float vert_angle, float aspect);
float VerticalAngleOf(float horz_angle, float aspect);

}  // namespace korvend::views
