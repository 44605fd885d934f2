#pragma once
// Data of the title image that task 26 and its routines read: the kind
// table, the effect constants of the request defaults, the line routines and
// the colour matrix, and the effect texture pack's name.

#include <array>

#include "game/core/image_text.h"
#include "game/screen_effects/screen_effect_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::screen_effects {

using ScreenEffectKindTable = std::array<ScreenEffectKind, kScreenEffectKindCount>;

// Writes the routines' guest addresses into the table at image load.
class ScreenEffectKindTableImage final : public GuestGlobal<ScreenEffectKindTable> {
 public:
  ScreenEffectKindTableImage();
  void WriteInitialValue(uint8_t* host) const override;
};
extern ScreenEffectKindTableImage kScreenEffectKinds;

// Request defaults (D..O), the colour matrix (E, P..U) and the line
// routines (L spread, U alpha scale, V inner radius).
extern ImageConstant<be_f32> kFxConstD;
extern ImageConstant<be_f32> kFxConstE;
extern ImageConstant<be_f32> kFxConstF;
extern ImageConstant<be_f32> kFxConstG;
extern ImageConstant<be_f32> kFxConstH;
extern ImageConstant<be_f32> kFxConstI;
extern ImageConstant<be_f32> kFxConstJ;
extern ImageConstant<be_f32> kFxConstK;
extern ImageConstant<be_f32> kFxConstL;
extern ImageConstant<be_f32> kFxConstM;
extern ImageConstant<be_f32> kFxConstN;
extern ImageConstant<be_f32> kFxConstO;
extern ImageConstant<be_f32> kFxConstP;
extern ImageConstant<be_f32> kFxConstQ;
extern ImageConstant<be_f32> kFxConstR;
extern ImageConstant<be_f32> kFxConstT;
extern ImageConstant<be_f32> kFxConstU;
extern ImageConstant<be_f32> kFxConstV;
// The angle between two radial lines.
extern ImageConstant<be_f64> kFxLineAngleStep;

// The compositions: the history layers' inset steps (module values nothing
// writes), the blur chains' step factors, the four-tap filter's tap
// directions and the trail pattern's gains, caps, view factors and texel.
extern ImageConstant<be_f32> gTrailStep;
extern ImageConstant<be_f32> gTrailInset;
extern ImageConstant<be_f32> kFxBlurFactorU;
extern ImageConstant<be_f32> kFxBlurFactorV;
extern ImageConstant<be_f32> kFxTapDirA;
extern ImageConstant<be_f32> kFxTapDirB;
extern ImageConstant<be_f32> kFxTapDirC;
extern ImageConstant<be_f32> kFxPatternGainU;
extern ImageConstant<be_f32> kFxPatternGainV;
extern ImageConstant<be_f32> kFxPatternCapU;
extern ImageConstant<be_f32> kFxPatternCapV;
extern ImageConstant<be_f32> kFxPatternViewU;
extern ImageConstant<be_f32> kFxPatternViewV;
extern ImageConstant<be_f32> kFxPatternTexel;

extern ImageConstant<core::ImageText<16>> kPackNameFormat;
extern ImageConstant<core::ImageText<8>> kPackName;
extern ImageConstant<core::ImageText<16>> kPackOwnerTag;

}  // namespace korvend::screen_effects
