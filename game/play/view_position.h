#pragma once
// The view manager's answer to "where is the current view": the address of
// its position, copied into `out` when a view is current.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::play {

// 0 when no view is current; `out` (may be null) is then left as it was.
GuestPtr<be_f32> GetViewPosition(GuestPtr<be_f32> out);

}  // namespace korvend::play
