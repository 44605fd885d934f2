#pragma once
// The current view's matrices, projection scale, clip distances and centre
// pairs. Without a current view (only before the view manager's init) the
// readers answer 0 and copy nothing and the setters change nothing.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::views {

// The address of the live matrix (64 bytes, row-major); copied to `out`
// when `out` is not null.
GuestPtr<be_f32> CopyViewMatrix(GuestPtr<be_f32> out);
GuestPtr<be_f32> CopyInverseViewMatrix(GuestPtr<be_f32> out);
// The focal length in pixels.
float GetViewScale();
// Near and far distances, each into its pointer when that is not null.
void GetViewClipRange(GuestPtr<be_f32> near_out, GuestPtr<be_f32> far_out);
void SetViewClipRange(float near_dist, float far_dist);
// The centre offset as set (two floats), and the same in pixels.
void GetViewClampedPair(GuestPtr<be_f32> out);
void GetViewPair(GuestPtr<be_f32> out);
// Stores each component clamped to -1..1, a NaN as 1; nothing for null.
void SetViewClampedPair(GuestPtr<const be_f32> pair);

}  // namespace korvend::views
