#pragma once
// The four side planes of a view's frustum.

#include "game/views/view_record.h"
#include "generated/default/guest_pointer.h"

namespace korvend::views {

// Writes side_planes: the left, right, bottom and top unit normals through
// the eye, pointing inwards, from proj_scale, the display's half size and
// centre_pixels; the same in every mode.
void BuildViewPlanes(GuestPtr<ViewRecord> record);

}  // namespace korvend::views
