#pragma once
// The composite model effect (layout 5): four models posed as one from a
// frame matrix, an offset and a frame scale, and sized from three values
// (spread, size and level) that their owners set through
// SetEffectStateParams.

#include <cstdint>

namespace korvend::effects {

// Models 0..3 of the composite, in the order they are made.
inline constexpr uint32_t kCompositeModelIds[4] = {0x02030000, 0x02000000, 0x02020000, 0x02010000};
// Model 0's part whose mode follows the scene layer.
inline constexpr uint32_t kCompositeLayerPart = 0x02030002;

// 1; or 0 with the object unchanged and the models it made destroyed when
// one of the four cannot be made.
uint32_t InstallCompositeModelEffect(uint32_t object);
void UpdateModelEffect5(uint32_t object);
void ReleaseFourModelBindings(uint32_t object);

// `matrix` a 4x4 matrix, the points vec3 addresses or 0 (zeros), `scale` the
// spread; size and level start at zero. The new object, or 0 (the object
// given up and no model left behind when the models cannot be made).
uint32_t CreateTypeFiveEffectObject(uint32_t matrix, uint32_t unused, uint32_t point_a, uint32_t point_b,
                                    float scale);

}  // namespace korvend::effects
