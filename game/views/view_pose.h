#pragma once
// A view's pose (position and angles) derived from its mode and mode
// parameters, the look-at setter and the focus query.

#include "game/views/view_record.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::views {

// Puts the current view into look-at mode: the mode parameters cleared,
// then eye and target (each when not null) and roll. 1, or 0 without a
// current view. The pose follows at the next update.
uint32_t SetViewLookAt(GuestPtr<const be_f32> eye, GuestPtr<const be_f32> target, float roll);
// The point the current view looks at, copied to `out`: in look-at mode the
// target, in orbit mode the centre; the address of that field. 0 and nothing
// copied in another mode, without a current view or for a null `out`.
GuestPtr<be_f32> GetViewFocusPoint(GuestPtr<be_f32> out);

// Position and angles by mode: 0 copies the parameters, 1 aims, 2 orbits,
// 5 puts the eye at the origin; 3, 4 and others change nothing.
void UpdateViewPose(GuestPtr<ViewRecord> record);
void UpdateOrbitPose(GuestPtr<ViewRecord> record);

// The translation step M = M x T(x, y, z) adds this to each row's column 3.
float TranslationDot(const be_f32* row, float x, float y, float z);

}  // namespace korvend::views
