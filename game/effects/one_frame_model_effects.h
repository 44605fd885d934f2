#pragma once
// The one-frame (scatter) model effects (layout 10): one of the scatter
// models posed at a matrix, moved, turned and given a random size, shown
// for a pass and removed after the next.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::effects {

// 1, or 0 with the object unchanged when the model cannot be made.
uint32_t InstallOneFrameModelEffect(uint32_t object);
void UpdateOneFrameModelEffect(uint32_t object);
// Finished once the first-step byte is clear; poses the model at
// matrix x T(position) x Ry(turn) x S(scale x a random size).
void UpdateOneFrameModel(uint32_t object, GuestPtr<be_f32> matrix, GuestPtr<be_f32> position, float scale);

// `position` a vec3 address (0: zeros). The new object, or 0.
uint32_t CreateOneFrameModelEffect(uint32_t matrix, uint32_t position, float scale);
uint32_t SpawnEffectObjectAtMatrix(uint32_t matrix, uint32_t position, float scale);

}  // namespace korvend::effects
