#pragma once
// The model effect objects the loading screen's aura makes: a layout-21
// object of the effect manager's pool holding the model key and the
// placement matrix, which its owner moves through SetEffectStateParams.
//
// Built only as far as today's callers need: the model installers do not
// exist yet, so the object has no handlers and no model; the call is
// recorded with the other creators' (effect_calls.h).

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::effects {

inline constexpr uint32_t kHandledEffectLayout = 21;

// A new object with the key in payload word 0 and the 64-byte matrix at
// `matrix` (when non-zero) in words 1..16; 0 when no pool object is had.
uint32_t CreateHandledEffectObjectB(uint32_t key, GuestPtr<be_f32> matrix, uint32_t word, int32_t count);

}  // namespace korvend::effects
