#pragma once
// The parameter setters of effect objects: a fixed argument shape stored
// into the payload words the object's layout type gives them (payload word
// n is the object's word 8 + n).

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::effects {

// A word, floats and a 16-float matrix, each address optional (0 skips it).
// Nothing for a null object or a layout type of 24 or more.
void SetEffectStateParams(uint32_t object, uint32_t word, uint32_t floats, GuestPtr<be_f32> matrix);
// The four addresses at `params` (position, word or vector, scalars) for
// layouts 4, 21 and 22; a null address skips its field. Nothing for a null
// object or null params, or another layout.
void UpdateObjectLinkMotion(uint32_t object, uint32_t params);

}  // namespace korvend::effects
