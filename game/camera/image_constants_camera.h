#pragma once
// The main camera's constants in the title image, named by role: the two
// presets with the roll-follow fixed offsets right after them, and the
// shake, pulse, roll and follow constants.

#include "game/camera/camera_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::camera {

struct CameraPresetBlock {
  CameraSettings presets[2];
  be_f32 roll_fixed_offsets[4];  // eye x, eye y, target x, target y
};
KORVEND_RECORD_SIZE(CameraPresetBlock, 136);
KORVEND_FIELD_AT(CameraPresetBlock, roll_fixed_offsets, 120);

extern ImageConstant<CameraPresetBlock> CameraPresets;

extern ImageConstant<be_f32> RollTransitionBase;
extern ImageConstant<be_f32> CameraFixedRate;
extern ImageConstant<be_f32> RollFixedOffsetThreshold;
extern ImageConstant<be_f32> RollEyeEaseRate;
extern ImageConstant<be_f32> RollTargetEaseRate;
extern ImageConstant<be_f32> RollSettleTolerance;
extern ImageConstant<be_f32> ShakeSideAmplitude;
extern ImageConstant<be_f32> ShakeKickA;
extern ImageConstant<be_f32> ShakeKickB;
extern ImageConstant<be_f32> PulseAmplitude;
extern ImageConstant<be_f32> PulseStartValue;
extern ImageConstant<be_f32> ShakeSnapLimit;
extern ImageConstant<be_f32> ShakeDecay;
extern ImageConstant<be_f32> PulseSnapLimit;
extern ImageConstant<be_f32> PulsePhaseStep;
extern ImageConstant<be_f32> PulseDecay;
extern ImageConstant<be_f32> FollowRateScale;

}  // namespace korvend::camera
