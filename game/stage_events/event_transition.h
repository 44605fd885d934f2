#pragma once
// The transition from a finished event to the next one, called in every
// update of the running mode after the completion check: the per-event
// services reset, the wait for the pool, the stage choice (by the row's
// rule, by the player or through the event menu), the fade, the row's two
// detours, the roster's synchronisation and the commit of the next event.

#include "generated/default/guest_pointer.h"

namespace korvend::stage_events {

struct StageEventStatus;

void RunStageEventTransition(GuestPtr<StageEventStatus> status);
// The event menu's answer in front-end mode 3: on the fixed rows stage id 0
// at once; otherwise restart at the picked level, step 2, the reset, or (no
// answer yet) play held.
void ApplyTransitionMenuResult();

}  // namespace korvend::stage_events
