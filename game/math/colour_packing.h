#pragma once
// Colours as four floats (red, green, blue, alpha; 1 is full) and as one
// packed word: alpha in bits 24..31, red 16..23, green 8..15, blue 0..7.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::math {

// Each component times 255, truncated and clamped to 0..255 (NaN gives 0).
uint32_t PackColorComponents(const be_f32* rgba);
void UnpackColorComponents(uint32_t packed, be_f32* rgba);

// 0 for a null input; the result is also stored through out when not null.
uint32_t PackColor(GuestPtr<be_f32> rgba, GuestPtr<be_u32> out);
// Writes nothing for a null out; returns out.
GuestPtr<be_f32> UnpackColor(uint32_t packed, GuestPtr<be_f32> out);

}  // namespace korvend::math
