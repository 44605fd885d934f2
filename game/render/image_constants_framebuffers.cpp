/*
 * Defines the one big-endian zero that the frame-buffer calls share.
 */
#include "game/render/image_constants_framebuffers.h"

namespace korvend::render {

ImageConstant<be_f32> kFramebufferZero{"kFramebufferZero", be_f32{0.0f}};

}  // namespace korvend::render
