/*
 * Sets the numbers behind hit ratings, the directional hit clip, the knock-down and the wait. The
 * clip values work as a chain: an angle gives a sector, the sector a slot in kClipSectorTable, the
 * slot a clip in kClipIdTable. A change to the sector count therefore also touches both angle
 * constants that depend on it.
 */
#include "game/player/image_constants_player_hits.h"

#include <numbers>

namespace korvend::player {

ImageConstant<be_f32> kRatingAngleFull{"kRatingAngleFull", be_f32{0.35f}};
ImageConstant<be_f32> kRatingAngleHalf{"kRatingAngleHalf", be_f32{0.8f}};
ImageConstant<be_f32> kContactCueInterval{"kContactCueInterval", be_f32{0.5f}};
ImageConstant<be_f32> kProbeSweepFactor{"kProbeSweepFactor", be_f32{1.5f}};

// The edge band fades over about a second.
ImageConstant<be_f32> kIndicatorStep{"kIndicatorStep", be_f32{0.02f}};

// Eight sectors of an eighth of a turn, sector 0 centred on a hit straight
// ahead; the angle grows clockwise. Slots: ahead, right, behind, left.
ImageConstant<std::array<be_u32, kClipSectorCount>> kClipSectorTable{
    "kClipSectorTable", {be_u32{0}, be_u32{1}, be_u32{1}, be_u32{2}, be_u32{2}, be_u32{2}, be_u32{3}, be_u32{3}}};
ImageConstant<std::array<be_u32, kClipSlotCount>> kClipIdTable{
    "kClipIdTable", {be_u32{224}, be_u32{225}, be_u32{226}, be_u32{227}}};
// Half a sector, which centres sector 0 on zero. A hit at pi/2 gives (pi/2 + pi/8) x 4/pi = 2.5,
// so sector 2, slot 1 and clip 225. Just under a full turn the sum passes 2 pi and would give
// sector 8, past the table, unless it is wrapped by kFullTurn first.
ImageConstant<be_f64> kClipAngleBase{"kClipAngleBase", be_f64{std::numbers::pi / 8.0}};
ImageConstant<be_f64> kFullTurn{"kFullTurn", be_f64{2.0 * std::numbers::pi}};
ImageConstant<be_f64> kClipSectorScale{"kClipSectorScale", be_f64{8.0 / (2.0 * std::numbers::pi)}};

ImageConstant<be_f32> kRangeLow{"kRangeLow", be_f32{-1.0f}};
ImageConstant<be_f32> kKnockRumbleLevel{"kKnockRumbleLevel", be_f32{0.6f}};
ImageConstant<be_f32> kImpactRumbleLevel{"kImpactRumbleLevel", be_f32{1.0f}};
ImageConstant<be_f32> kKnockGravity{"kKnockGravity", be_f32{9.8f}};
ImageConstant<be_f32> kKnockGravityScale{"kKnockGravityScale", be_f32{0.05f}};
ImageConstant<be_f32> kBodyOffsetDecayX{"kBodyOffsetDecayX", be_f32{0.95f}};
ImageConstant<be_f32> kBodyOffsetDecayYZ{"kBodyOffsetDecayYZ", be_f32{0.9f}};
// As a share lost per frame, this leaves 0.95 of the angle after one frame and about half after
// 14.
ImageConstant<be_f32> kAngleDamping{"kAngleDamping", be_f32{0.05f}};
ImageConstant<be_f32> kDebrisSpread{"kDebrisSpread", be_f32{1.5f}};
ImageConstant<be_f32> kDebrisEffectScale{"kDebrisEffectScale", be_f32{1.0f}};

ImageConstant<be_f32> kWaitRampTime{"kWaitRampTime", be_f32{2.0f}};
ImageConstant<be_f32> kRiseTime{"kRiseTime", be_f32{1.0f}};

}  // namespace korvend::player
