/*
 * Supplies a full turn and a half turn in radians, taken from the standard library's pi.
 */
#include "game/render/image_constants_view.h"

#include <numbers>

namespace korvend::render {

ImageConstant<be_f32> kSphereAzimuthSpan{"kSphereAzimuthSpan", be_f32{2.0f * std::numbers::pi_v<float>}};
ImageConstant<be_f32> kSpherePolarSpan{"kSpherePolarSpan", be_f32{std::numbers::pi_v<float>}};

}  // namespace korvend::render
