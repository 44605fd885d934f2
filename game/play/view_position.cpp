/*
 * Finds the current view's position and optionally copies its three floats out.
 */
#include "game/play/view_position.h"

#include "game/play/view_record.h"

#include <cstring>

namespace korvend::play {

GuestPtr<be_f32> GetViewPosition(GuestPtr<be_f32> out) {
  const GuestPtr<ViewRecord> view = *gCurrentView;
  if (!view) return GuestPtr<be_f32>();
  be_f32* position = view->position;
  if (out) std::memcpy(static_cast<void*>(out.get()), position, 3 * sizeof(be_f32));
  // This address points into the view record itself, so later changes to the position show through
  // it.
  return GuestPtrTo(position);
}

}  // namespace korvend::play
