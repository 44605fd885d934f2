#pragma once
// The one-model effects placed by a matrix or a position: the matrix model
// (layout 6, the player's aura), the moved-and-scaled matrix model (8), the
// sized model (11), the view-facing model (12) and the placed model (15).
// Each creator answers the new object, or 0 without a manager, with a full
// pool or when its model cannot be made (the object is then given up).

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::effects {

inline constexpr uint32_t kMatrixModelId = 0x020B0000;
inline constexpr uint32_t kScaledModelId = 0x02130000;
inline constexpr uint32_t kSizedModelId = 0x02040000;
inline constexpr uint32_t kFacingModelId = 0x020E0000;
inline constexpr uint32_t kPlacedModelId = 0x020F0000;

// Started at once; finished when its animation stops.
uint32_t CreateModelEffectObjectB(GuestPtr<be_f32> matrix);
// Translation and scale are vec3 addresses or 0 (zeros).
uint32_t CreateTypeEightEffectObject(uint32_t matrix, uint32_t translation, uint32_t scale);
// `unused` is not read; a form of 0 is oriented, any other axis-aligned.
uint32_t CreateModelEffectObject(uint32_t matrix, uint32_t unused, uint32_t form, float value);
uint32_t CreateModelEffectObjectD(float strength);
uint32_t CreatePlacedModelEffect(uint32_t position);

void UpdateModelMatrixEffect(uint32_t object);
void UpdateScaledModelMatrixEffect(uint32_t object);
void UpdateSizedModelEffect(uint32_t object);
void UpdateModelEffect12(uint32_t object);
void UpdatePlacedModel(uint32_t object);

}  // namespace korvend::effects
