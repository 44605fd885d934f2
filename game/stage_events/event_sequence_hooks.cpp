/*
 * Supplies empty bodies for the three steps; event_script.cpp and event_transition.cpp define two
 * of them as well, so one program can link only one set.
 */
#include "game/stage_events/event_sequence_hooks.h"

namespace korvend::stage_events {

void CheckStageEventCompletion(GuestPtr<StageEventStatus> /*status*/) {}
void RunStageEventTransition(GuestPtr<StageEventStatus> /*status*/) {}
void RunStageEventScript(GuestPtr<StageEventStatus> /*status*/) {}

}  // namespace korvend::stage_events
