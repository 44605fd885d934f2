#pragma once
// Drawing one model instance at the top of the matrix stack: the owner pushes
// its own matrix first and calls this once a frame from its draw handler.
// Modes 0..3 pick the sprite model's node list; 3 also draws camera-facing
// under flag 0x8000; 5 asks the view level for the mode; 6 uses the mode the
// instance keeps (+948, where a kept 6 means 0).

#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::scene {

struct ModelInstance;

inline constexpr int32_t kModelDrawModeCameraFacing = 3;
inline constexpr int32_t kModelDrawModeByViewLevel = 5;
inline constexpr int32_t kModelDrawModeStored = 6;

// Null, or a level not above zero, draws nothing. The matrix stack is left
// as it was found.
void RenderModelInstanceByType(GuestPtr<ModelInstance> instance, int32_t mode);

}  // namespace korvend::scene
