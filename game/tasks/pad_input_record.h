#pragma once
// Building one pad record from one input sample: the remapped button word
// with its edges and toggles, the copied values, then the per-bit timers.

#include "game/tasks/pad_input.h"

#include <cstdint>

namespace korvend::tasks {

// The sample's action bits in the record's bit order; bits without a place in
// the record are dropped.
uint32_t RemapPadActions(uint32_t action_bits);

// Edges are relative to the record's previous build.
void BuildPadRecord(PadInput& record, const PadInputSample& sample);

// Advances a repeat timer by step; once it is past limit it restarts at 0 and
// the repeat fires. The timers are bytes and the comparison is signed.
bool RepeatTimerPassed(int8_t& timer, int32_t step, int16_t limit);

// Hold times count every build; double-tap and repeat timers advance only in
// the first task pass of a frame, so catch-up passes do not speed them up.
void UpdatePadTimers(PadInput& record);

}  // namespace korvend::tasks
