#pragma once
// Blending two parameter-set bodies into the working one, by a weight t:
// the light lists paired by slot, and the brightness (aux) block.

#include "game/object_pool/param_sets/param_set_body.h"
#include "generated/default/guest_pointer.h"

namespace korvend::object_pool {

// The slots a light list may name before its end record.
inline constexpr uint32_t kParamSetLightSlots = 28;
// The slot the blended main light takes.
inline constexpr uint32_t kMainLightSlot = 3;

// dst's list: from's lights (paired by slot with to's, else faded towards the
// fade vector), then the lights only to has (faded in), then the main light
// (the two sets' key_light_slot lights) under slot 3, then the end record.
// Slot-3 lights are never paired. dst's key_light_slot becomes 3. The light
// kind, position and attenuation of written records keep dst's.
void BlendParamSets(GuestPtr<ParamSetBody> dst, GuestPtr<ParamSetBody> from, GuestPtr<ParamSetBody> to, float t);
// from + (to - from) x t for one value of a body, formed in double and
// rounded to a float once.
float BlendParamValue(float from, float to, float t);
// The brightness mode (to's), its five values (blended when both modes are
// equal, else to's), the six luminance values (blended) and the 25 level
// words (to's).
void BlendParamSetAuxBlock(GuestPtr<ParamSetBody> dst, GuestPtr<ParamSetBody> from, GuestPtr<ParamSetBody> to,
                           float t);

}  // namespace korvend::object_pool
