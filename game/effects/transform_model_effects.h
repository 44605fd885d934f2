#pragma once
// The transform model effects (layout 4): a model placed by a position, a
// rotation and a scale, one of whose parts takes the object's alpha.

#include <cstdint>

namespace korvend::effects {

inline constexpr uint32_t kPresetModelId = 0x02070000;
inline constexpr uint32_t kPresetAlphaPart = 0x02070003;

// 1, or 0 with the object unchanged when the model cannot be made.
// `alpha_part` names the part (low byte) whose alpha follows the object's.
uint32_t InstallEffectHandlerD(uint32_t object, uint32_t model_id, uint32_t alpha_part);
void UpdateModelTransformEffect(uint32_t object);

// Position, rotation and scale are vec3 addresses (a null one keeps zeros),
// `alpha` the part's alpha. The new object, or 0.
uint32_t CreateHandledEffectObjectD(uint32_t model_id, uint32_t alpha_part, uint32_t position, uint32_t rotation,
                                    uint32_t scale, float alpha);
uint32_t CreatePresetEffectObject(uint32_t position, uint32_t rotation, uint32_t scale, float alpha);

}  // namespace korvend::effects
