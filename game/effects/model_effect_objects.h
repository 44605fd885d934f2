#pragma once
// The model effect objects that follow a matrix (the player's aura).
//
// Built only as far as the player effects need: the object is a layout-6
// object of the effect manager's pool holding a copy of the matrix, without
// a model or handlers; 0 when no pool object is had.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::effects {

inline constexpr uint32_t kModelMatrixEffectLayout = 6;

uint32_t CreateModelEffectObjectB(GuestPtr<be_f32> matrix);

}  // namespace korvend::effects
