#pragma once
// The view manager's current view as the projection helpers see it: the
// word naming the current ViewRecord and the copies of its matrices, its
// focal scale and its projection-centre pair. Main thread only.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::play {

// The fields of a view that the projections, the view stack and the focus
// query read; the view manager's other fields are not modelled yet.
struct ViewRecord {
  uint8_t id;  // index in the view table
  uint8_t pad_1;
  uint8_t kind;  // 1 and 2 have a look-at point
  uint8_t pad_3[9];
  be_f32 position[3];         // eye position in world space
  uint8_t pad_24[20];
  be_f32 focal_scale;         // multiplies eye x and y divided by the negative eye z
  be_f32 view_matrix[16];     // row-major, world to eye
  be_f32 inverse_matrix[16];  // row-major, eye back to world
  uint8_t pad_176[64];
  be_f32 kind2_look_at[3];
  be_f32 kind1_look_at[3];
  uint8_t pad_264[12];
  be_f32 near_distance;
  be_f32 far_distance;
  be_f32 side_planes[12];
  be_f32 axis[3];  // viewing direction in world space
  uint8_t pad_344[8];
  be_f32 centre_x;  // added to projected x
  be_f32 centre_y;  // added to projected y
};
KORVEND_RECORD_SIZE(ViewRecord, 360);
KORVEND_FIELD_AT(ViewRecord, position, 12);
KORVEND_FIELD_AT(ViewRecord, focal_scale, 44);
KORVEND_FIELD_AT(ViewRecord, view_matrix, 48);
KORVEND_FIELD_AT(ViewRecord, inverse_matrix, 112);
KORVEND_FIELD_AT(ViewRecord, kind, 2);
KORVEND_FIELD_AT(ViewRecord, kind2_look_at, 240);
KORVEND_FIELD_AT(ViewRecord, kind1_look_at, 252);
KORVEND_FIELD_AT(ViewRecord, near_distance, 276);
KORVEND_FIELD_AT(ViewRecord, far_distance, 280);
KORVEND_FIELD_AT(ViewRecord, axis, 332);
KORVEND_FIELD_AT(ViewRecord, centre_x, 352);
KORVEND_FIELD_AT(ViewRecord, centre_y, 356);

// The view table's current-view word (0 while no view is current), read and
// written as `*gCurrentView`.
struct CurrentViewWord {
  GuestPtr<ViewRecord>& operator*() const;
};
extern const CurrentViewWord gCurrentView;

// Copy the current view's matrices (64 bytes) or pair (two floats) to `dst`;
// nothing when `dst` is null or no view is current. CopyViewMatrix also
// answers the address of the view's matrix (0 without a current view), for
// callers that load it in place.
GuestPtr<be_f32> CopyViewMatrix(GuestPtr<be_f32> dst);
void CopyViewProjection(GuestPtr<be_f32> dst);
void GetViewPair(GuestPtr<be_f32> dst);
// The current view's focal scale; 0 when no view is current.
float GetViewScale();
// The point the current view looks at, into `dst` (three floats): non-zero
// when copied; 0 for a view of another kind, no current view or a null dst.
uint32_t GetViewFocusPoint(GuestPtr<be_f32> dst);

}  // namespace korvend::play
