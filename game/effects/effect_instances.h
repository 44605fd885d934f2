#pragma once
// The handlers of the placed effect objects (layout 7): the update handler
// steps the record's clock and runs its update routine, the draw handler its
// emitter; and the object-flag helpers the owners of effects poll.

#include <cstdint>

namespace korvend::effects {

inline constexpr uint32_t kDescriptorHidden = 0x1;
inline constexpr uint32_t kDescriptorFixedStep = 0x4;

// The step time set, the record's update routine run, the clock advanced and
// set back onto each whole tick it passes; Finished (and the finish callback,
// once) when the routine reports the end.
void RunEffectInstance(uint32_t object);
// The record's draw routine, unless hidden, option-gated or empty.
void DrawEffectInstance(uint32_t object);
// Clears the object's live flag; nothing for a null object.
void ClearObjectLiveFlag(uint32_t object);

}  // namespace korvend::effects
