#pragma once
// Task 53, the timed-effect task: every frame it turns the blink bit and the
// highest-priority running timed effect into output bits for the two output
// hooks, moves the one-frame settings of the requests into effect, and owns
// the shared overlay object. Its draw handler is in timed_effect_draw.h.

#include "game/flow/timed_effect_work.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::flow {

using TimedEffectWorkPtr = GuestPtr<TimedEffectWork>;

inline constexpr int32_t kTimedEffectTaskGroup = 7;

// Output bits.
inline constexpr uint32_t kBlinkBit = 0x80;
// The blink bit is on for the last frames of every cycle.
inline constexpr int32_t kBlinkCycleFrames = 45;
inline constexpr uint32_t kBlinkOnFromFrame = 30;

void CreateTimedEffectTask();
// Zeroes the work area and creates the shared overlay object.
void TimedEffectTaskInit(TimedEffectWorkPtr work);
void TimedEffectTaskExit(TimedEffectWorkPtr work);
void TimedEffectTaskUpdate(TimedEffectWorkPtr work);

// Adds the blink bit to the output bits when this frame carries it.
void UpdateBlinkBit(TimedEffectWorkPtr work);
// Advances the first running channel (0 first) and adds its bits; the
// channels behind it wait, finished ones become idle.
void UpdateTimedEffectChannels(TimedEffectWorkPtr work);

}  // namespace korvend::flow
