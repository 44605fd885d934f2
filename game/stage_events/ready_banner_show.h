#pragma once
// The three presentations task 46 runs from its status record: the ready
// model at the start of the sequence, the stage banner at each new event and
// the result show of a finished event.

#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::stage_events {

struct StageEventStatus;

// Mode 1's step: plays the ready model 0x2000C with its sound and sets the
// intro-elapsed flag once its time has passed. 1 when the ready phase is
// over (at once in front-end mode 3), else 0.
uint32_t RunStageReady(GuestPtr<StageEventStatus> status);
// Every update: starts the banner model 0x20030 when its state is 1 (the
// fixed nodes and the stage's own shown), advances it and removes it when
// its animation has ended.
void RunStageEventBanner(GuestPtr<StageEventStatus> status);
// Every update: runs task 47's entry 0 for a finished event and, in
// front-end mode 3, opens the event menu once it is over.
void RunStageEventResultShow(GuestPtr<StageEventStatus> status);

}  // namespace korvend::stage_events
