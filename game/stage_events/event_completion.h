#pragma once
// The running event's completion check, called in every update of the
// running mode: it decides when the event is over (with the roster's
// hand-shake when the roster gate is open), records its result, picks the
// next row or ends the sequence, and sets the leader and owner flags.

#include "generated/default/guest_pointer.h"

namespace korvend::stage_events {

struct StageEventStatus;

void CheckStageEventCompletion(GuestPtr<StageEventStatus> status);

}  // namespace korvend::stage_events
