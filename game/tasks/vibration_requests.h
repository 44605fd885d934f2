#pragma once
// Controller vibration requested per input source, arbitrated by priority.
// The controller poll plays a stored request out and resets it when its
// frames run out.

#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::core {
struct ControllerTable;
}

namespace korvend::tasks {

// Requests vibration on source s's controller. Dropped unless force is set
// when the source's vibration option is off.
void PostPadRequest(int32_t source, float level, int32_t frames, int32_t priority, int32_t force);

// Stores a vibration request on controller pad of the table unless a request
// of higher priority is pending. The level is clamped to the off and the
// maximum level.
void SetPadVibration(GuestPtr<core::ControllerTable> table, int32_t pad, float level, int32_t frames,
                     int32_t priority);

// Drops whatever vibration request source s's controller has pending.
void CancelPadRequest(int32_t source);

}  // namespace korvend::tasks
