/*
 * Holds the neutral zoom of 1 and the midpoint 0.5 as image constants.
 */
#include "game/render/image_constants_texture_stages.h"

namespace korvend::render {

ImageConstant<be_f32> kStageDefaultScale{"kStageDefaultScale", be_f32{1.0f}};
ImageConstant<be_f32> kStageDefaultAnchor{"kStageDefaultAnchor", be_f32{0.5f}};

}  // namespace korvend::render
