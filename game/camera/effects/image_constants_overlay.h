#pragma once
// The overlay effect's tables and names in the title image: the effect ids
// (ended by -1) whose position is the effect index, a priority and a music
// byte per index, two tables of texts (byte 10 breaks lines), the model's
// node, animation and part names, the text format and the pen values.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace korvend::camera {

inline constexpr size_t kOverlayEffectCount = 163;
using OverlayText = core::ImageText<32>;
using OverlayName = core::ImageText<16>;

extern ImageConstant<std::array<be_i32, kOverlayEffectCount + 1>> OverlayEffectIds;
extern ImageConstant<std::array<uint8_t, kOverlayEffectCount>> OverlayPriorities;
extern ImageConstant<std::array<uint8_t, kOverlayEffectCount>> OverlayMusicFlags;
// By text variant 0 and 1.
extern ImageConstant<std::array<OverlayText, kOverlayEffectCount>> OverlayTextsA;
extern ImageConstant<std::array<OverlayText, kOverlayEffectCount>> OverlayTextsB;

extern ImageConstant<OverlayName> OverlayNodeSingle;
extern ImageConstant<OverlayName> OverlayNodeMulti;
extern ImageConstant<OverlayName> OverlayOpenAnimA;
extern ImageConstant<OverlayName> OverlayOpenAnimB;
extern ImageConstant<OverlayName> OverlayCloseAnimA;
extern ImageConstant<OverlayName> OverlayCloseAnimB;
extern ImageConstant<OverlayName> OverlayTextPartA;
extern ImageConstant<OverlayName> OverlayTextPartB;
extern ImageConstant<OverlayName> OverlayTextFormat;

extern ImageConstant<be_f32> OverlayTextMoveY;
extern ImageConstant<be_f32> OverlayModelScale;
extern ImageConstant<be_f32> OverlayPenX;
extern ImageConstant<be_f32> OverlayPenY;
extern ImageConstant<be_f32> OverlayTextOffsetY;

// The sprite drawn over the captured frame: the warp's scale per view
// height and the shader record bound while the sprite draws.
extern ImageConstant<be_f32> CaptureWarpScale;
extern ImageConstant<OverlayName> CaptureShaderName;

}  // namespace korvend::camera
