#pragma once
// What the player and camera routines ask of the stage events.
//
// Built only as far as those callers need: the stage-event sequences do not
// exist yet, so the answers are values tests set; the running program has
// no sequence finished, no transition running and no event active.

#include <cstdint>

namespace korvend::stage_events {

uint32_t IsStageEventSequenceFinished();
uint32_t IsStageEventTransitionRunning();
uint32_t IsStageEventActive();

void SetStageEventSequenceFinished(uint32_t on);
void SetStageEventTransitionRunning(uint32_t word);
void SetStageEventActive(uint32_t on);

}  // namespace korvend::stage_events
