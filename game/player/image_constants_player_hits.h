#pragma once
// Constants of the title image that the player's hit ratings, timers,
// knock-down, wait, motion clip and continue countdown read, named by role.
// Times are in seconds (scaled to frames by the frame timer); angles in
// radians.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::player {

// The contact rating: a contact normal within the first angle of straight
// down rates the whole meter, within the second half of it; the seconds
// between contact cues (also the offset added to the probe's hit before it
// is truncated); the probe's sweep length per unit of the model's radius.
extern ImageConstant<be_f32> kRatingAngleFull;
extern ImageConstant<be_f32> kRatingAngleHalf;
extern ImageConstant<be_f32> kContactCueInterval;
extern ImageConstant<be_f32> kProbeSweepFactor;

// The hit-direction indicator's fall per frame (it starts at one).
extern ImageConstant<be_f32> kIndicatorStep;

// The directional clip: the relative hit angle's sectors and their clips.
inline constexpr int kClipSectorCount = 8;
inline constexpr int kClipSlotCount = 4;
extern ImageConstant<std::array<be_u32, kClipSectorCount>> kClipSectorTable;
extern ImageConstant<std::array<be_u32, kClipSlotCount>> kClipIdTable;
extern ImageConstant<be_f64> kClipAngleBase;
extern ImageConstant<be_f64> kFullTurn;
extern ImageConstant<be_f64> kClipSectorScale;  // sectors per radian

// The knock-down: the eased speed factor's end, the two vibration levels,
// the throw's gravity (per second, and its scale), the body offset's decay
// per frame along x and along y and z, the share of an angle lost per
// frame, the debris' scatter and the trail's scale.
extern ImageConstant<be_f32> kRangeLow;
extern ImageConstant<be_f32> kKnockRumbleLevel;
extern ImageConstant<be_f32> kImpactRumbleLevel;
extern ImageConstant<be_f32> kKnockGravity;
extern ImageConstant<be_f32> kKnockGravityScale;
extern ImageConstant<be_f32> kBodyOffsetDecayX;
extern ImageConstant<be_f32> kBodyOffsetDecayYZ;
extern ImageConstant<be_f32> kAngleDamping;
extern ImageConstant<be_f32> kDebrisSpread;
extern ImageConstant<be_f32> kDebrisEffectScale;

// The wait: the seconds the forward ramp takes, and the time the rise rate
// is given per.
extern ImageConstant<be_f32> kWaitRampTime;
extern ImageConstant<be_f32> kRiseTime;

}  // namespace korvend::player
