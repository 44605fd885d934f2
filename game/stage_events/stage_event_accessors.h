#pragma once
// What other subsystems read and ask of the stage-event status record. The
// record is static, so these work whether or not task 46 runs: without it
// they report what the last reset or exit left.

#include <cstdint>

namespace korvend::stage_events {

// 1 in the opening mode (0): the player waits.
uint32_t IsStageEventIntroMode();
// 1 in the running mode (2) once the intro has elapsed: the player has
// control; 0 in every other mode.
uint32_t IsStageEventModeBit();
uint32_t IsStageEventClockRunning();
// The detour-ahead flag, but 0 while no transition runs.
uint32_t IsStageEventFlagA();
// A new event was committed in this update.
uint32_t IsStageEventActive();
// The fading flag.
uint32_t IsStageEventFlagB();
// The transition's fade level.
float GetStageEventFloat();
int32_t GetStageEventWordA();  // the branch taken
int32_t GetStageEventWordB();  // the ending variant
int32_t GetStageEventWordC();  // the event frames
// 1 while a transition runs (any step), else 0.
uint32_t IsStageEventTransitionRunning();
uint32_t IsStageEventSequenceFinished();
// Holds the transition at its step 3 for the current update.
void HoldStageEventTransition();
// Asks the running mode to quit (acted on in front-end mode 3).
void RequestStageEventQuit();

// Requests package 41 for a current player of type 2, else 31, and records
// the type.
void RequestStageModelPackage();
// 1 while the held package is not loaded; 0 when none is held.
uint32_t IsStageModelPackagePending();
// Releases the held package, if any, and records none.
void ReleaseStageSpritePackage();

}  // namespace korvend::stage_events
