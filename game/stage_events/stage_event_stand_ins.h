#pragma once
// What the player and camera routines ask of the stage events.
//
// Built only as far as those callers need: the stage-event sequences do not
// exist yet, so the answers are values tests set. The running program plays
// a stage at once (play mode with bit 30, not the intro mode) and has no
// sequence finished, no transition or stage change running, no event
// active and the clock bit clear.

#include <cstdint>

namespace korvend::stage_events {

uint32_t IsStageEventSequenceFinished();
uint32_t IsStageEventTransitionRunning();
uint32_t IsStageEventActive();
// Flag A of a running event: a stage change holds its blend.
uint32_t IsStageEventFlagA();
// The blend factor of a stage change.
float GetStageEventFloat();
// Bit 30 in play mode (mode 2): the player has control.
uint32_t IsStageEventModeBit();
// The status mode is 0 (the intro): the player waits.
uint32_t IsStageEventIntroMode();
// Bit 29 of the status flags.
uint32_t IsStageEventClockRunning();
// The number of stage events running.
uint32_t GetStageEventCount();

void SetStageEventSequenceFinished(uint32_t on);
void SetStageEventTransitionRunning(uint32_t word);
void SetStageEventActive(uint32_t on);
void SetStageEventFlagA(uint32_t on);
void SetStageEventFloat(float value);
void SetStageEventModeBit(uint32_t on);
void SetStageEventIntroMode(uint32_t on);
void SetStageEventClockRunning(uint32_t on);
void SetStageEventCount(uint32_t count);
// Every answer back to the running program's.
void ResetStageEventStandIns();

}  // namespace korvend::stage_events
