#pragma once
// Data of the title image that the sprite batch and its vertex writers read:
// the eight program texts and their table, the alpha reference of its draws,
// the overflow message, the allocation tag, the vector added after every
// normalisation, the corner coordinates and the facing quads' extent factor.

#include "game/core/image_constants_text.h"
#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::effects {

// Four vertex-program texts, then four fragment-program texts (pair k is
// vertex text k with fragment text k). Pair 0 draws colour x unit 0 x unit
// 1, pair 1 adds the normal and attribute 6 lit by vertex parameter 0, pair
// 2 also samples the captured screen on unit 2, pair 3 is pair 0 again.
inline constexpr uint32_t kBatchProgramTextCount = 8;
using BatchProgramText = core::ImageText<1536>;
extern ImageConstant<BatchProgramText> kBatchProgramText[kBatchProgramTextCount];
extern core::ImageAddressTable<kBatchProgramTextCount> kBatchProgramTexts;

extern ImageConstant<be_f32> kBatchAlphaReference;
extern ImageConstant<core::ImageText<48>> kBatchOverflowMessage;
extern ImageConstant<core::ImageText<16>> kSpriteBatchAllocTag;
// Added to every normalised vector (the addend of a multiply-add).
extern ImageConstant<std::array<be_f32, 4>> kNormaliseAddend;
extern ImageConstant<be_f32> K_cornerHigh;
extern ImageConstant<be_f32> K_cornerLow;
extern ImageConstant<be_f32> K_extentFactor;

}  // namespace korvend::effects
