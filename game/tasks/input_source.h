#pragma once
// Per-frame evaluation of the two input sources.
//
// The controller poll calls UpdateInputSource(0) and then UpdateInputSource(1)
// right after it has read the controllers; the game-state module collects the
// output blocks with ReadSourceOutput on every task pass.

#include "game/tasks/pad_input_sample.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::tasks {

// Action bits that the trigger axis of preset 3 adds past its thresholds.
inline constexpr uint32_t kTriggerHighAction = 0x00100000;
inline constexpr uint32_t kTriggerLowAction = 0x00200000;

// Turns the held buttons, sticks and triggers of source s's controller into
// its output block. Sources other than 0 and 1 are ignored.
void UpdateInputSource(int32_t source);

// Copies the output block that source s's readers receive into out; 1 when
// a block was copied, 0 for a null out, a source other than 0 or 1, or an
// output slot other than 0 or 1.
int32_t ReadSourceOutput(GuestPtr<PadInputSample> out, int32_t source);

}  // namespace korvend::tasks
