#pragma once
// The model effect objects that follow a matrix (the player's aura).
//
// Built only as far as the player effects need: the object is one of the
// stand-in effect-object pool (game/play/linked_objects.h) holding a copy of
// the matrix; 0 when the pool refuses.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::effects {

uint32_t CreateModelEffectObjectB(GuestPtr<be_f32> matrix);

}  // namespace korvend::effects
