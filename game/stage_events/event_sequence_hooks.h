#pragma once
// The event sequence's steps that task 46's update calls: in the running
// mode the completion check and the transition, in every mode the per-stage
// script.
//
// Built only as far as the update needs: the event table's sequence does
// not run yet, so each step does nothing and no event completes, no
// transition starts and no script message shows.

#include "generated/default/guest_pointer.h"

namespace korvend::stage_events {

struct StageEventStatus;

void CheckStageEventCompletion(GuestPtr<StageEventStatus> status);
void RunStageEventTransition(GuestPtr<StageEventStatus> status);
void RunStageEventScript(GuestPtr<StageEventStatus> status);

}  // namespace korvend::stage_events
