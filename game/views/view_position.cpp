/*
 * Three readers of the current view's vectors share one helper, which takes the field as a member
 * pointer.
 */
#include "game/views/view_position.h"

#include "game/views/view_table.h"

#include <cstring>

namespace korvend::views {
namespace {

using Vector = be_f32[3];

GuestPtr<be_f32> CopyVector(Vector ViewRecord::*field, GuestPtr<be_f32> out) {
  ViewRecord* view = CurrentView();
  if (!view) return GuestPtr<be_f32>();
  be_f32* vector = view->*field;
  // The copy moves raw bytes, so `out` receives the floats still in big-endian order, ready to be
  // read as be_f32.
  if (out) std::memcpy(static_cast<void*>(out.get()), vector, 3 * sizeof(be_f32));
  return GuestPtrTo(vector);
}

}  // namespace

GuestPtr<be_f32> GetViewPosition(GuestPtr<be_f32> out) { return CopyVector(&ViewRecord::position, out); }
GuestPtr<be_f32> GetViewAngles(GuestPtr<be_f32> out) { return CopyVector(&ViewRecord::angles, out); }
GuestPtr<be_f32> GetViewAxis(GuestPtr<be_f32> out) { return CopyVector(&ViewRecord::axis, out); }

}  // namespace korvend::views
