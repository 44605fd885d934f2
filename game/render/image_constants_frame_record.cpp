/*
 * Defines the microseconds-to-milliseconds factor at a pinned image address: 16000 becomes 16.
 */
#include "game/render/image_constants_frame_record.h"

namespace korvend::render {

ImageConstant<be_f32> kRunTimeScale{"kRunTimeScale", PinnedAt{0x8200587C}, be_f32{0.001f}};

}  // namespace korvend::render
