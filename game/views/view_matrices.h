#pragma once
// A view's matrices: built from its pose and projection values every update,
// and loaded into the renderer for drawing.

#include "game/views/view_record.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::views {

// Writes view_matrix (roll, pitch, yaw negated, then the eye's translation),
// its inverse (kept as the copy when singular), axis and proj_matrix (built
// on the renderer's projection stack, read back row-major, the stack left as
// found). Leaves the renderer's matrix mode at GL_PROJECTION.
void BuildViewMatrices(GuestPtr<ViewRecord> record);
// Loads view `id` (8: the default view; nothing while there is none) into
// the renderer: the projection, the view matrix as modelview and as program
// matrix 1, their product as program matrix 0 and the eye as vertex program
// parameter 0. Leaves GL_MODELVIEW selected. Ids outside 0..8 are refused
// and logged.
void ApplyViewMatrices(int32_t id);

}  // namespace korvend::views
