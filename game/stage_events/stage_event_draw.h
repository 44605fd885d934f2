#pragma once
// Task 46's draw handler: the scene objects of the status record's mode.

#include "generated/default/guest_pointer.h"

namespace korvend::stage_events {

struct StageEventStatus;

// Nothing under game mask 3; modes 1 and 6 the intro object, then the
// banner; mode 2 the six markers while the choice is shown, then the
// banner; any other mode the banner.
void StageEventDraw(GuestPtr<StageEventStatus> status);

}  // namespace korvend::stage_events
