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

// The fields of a view that the projections read; the view manager's other
// fields are not modelled yet.
struct ViewRecord {
  uint8_t pad_0[44];
  be_f32 focal_scale;         // multiplies eye x and y divided by the negative eye z
  be_f32 view_matrix[16];     // row-major, world to eye
  be_f32 inverse_matrix[16];  // row-major, eye back to world
  uint8_t pad_176[176];
  be_f32 centre_x;  // added to projected x
  be_f32 centre_y;  // added to projected y
};
KORVEND_RECORD_SIZE(ViewRecord, 360);
KORVEND_FIELD_AT(ViewRecord, focal_scale, 44);
KORVEND_FIELD_AT(ViewRecord, view_matrix, 48);
KORVEND_FIELD_AT(ViewRecord, inverse_matrix, 112);
KORVEND_FIELD_AT(ViewRecord, centre_x, 352);
KORVEND_FIELD_AT(ViewRecord, centre_y, 356);

// 0 while no view is current.
extern GuestGlobal<GuestPtr<ViewRecord>> gCurrentView;

// Copy the current view's matrices (64 bytes) or pair (two floats) to `dst`;
// nothing when `dst` is null or no view is current.
void CopyViewMatrix(GuestPtr<be_f32> dst);
void CopyViewProjection(GuestPtr<be_f32> dst);
void GetViewPair(GuestPtr<be_f32> dst);
// The current view's focal scale; 0 when no view is current.
float GetViewScale();

}  // namespace korvend::play
