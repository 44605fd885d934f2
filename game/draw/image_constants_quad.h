#pragma once
// Title-image data of the textured quad and the layer walk, named by role.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::draw {

// The smallest shear angle (absolute value, radians) that slants a quad.
extern ImageConstant<be_f32> kShearEpsilon;

// Texture-environment modes: the one a combining layer (mode 4) draws with,
// and the one every unit goes back to afterwards.
extern ImageConstant<be_f32> kLayerEnvMode;
extern ImageConstant<be_f32> kDefaultEnvMode;

// Item rotations to glRotatef's degrees.
extern ImageConstant<be_f32> kRadiansToDegrees;

// One entry per blend mode: source colour, destination colour, source alpha,
// destination alpha, in glBlendFuncSeparate's order.
struct BlendModeFactors {
  be_u32 factors[4];
};
inline constexpr uint32_t kBlendModeCount = 8;
extern ImageConstant<std::array<BlendModeFactors, kBlendModeCount>> BlendModeTable;

}  // namespace korvend::draw
