#include "game/camera/image_constants_camera.h"

namespace korvend::camera {
namespace {

// Distance, elevation, clamped pair (second, first), view angle, lead
// factors x and y, lead rates x and y, follow rates x and y, height lag,
// lateral lag, roll rate, roll offset scale.
constexpr CameraSettings Preset(float distance, float elevation, float view_angle, float lead_y) {
  return CameraSettings{be_f32{distance}, be_f32{elevation}, be_f32{0.0f},  be_f32{0.0f},  be_f32{view_angle},
                        be_f32{0.25f},    be_f32{lead_y},    be_f32{0.08f}, be_f32{0.08f}, be_f32{0.12f},
                        be_f32{0.10f},    be_f32{distance * 0.25f}, be_f32{0.5f}, be_f32{0.1f}, be_f32{0.5f}};
}

}  // namespace

// Preset 0 frames the player from behind and above; preset 1 sits closer
// and lower with a wider angle, for speed.
ImageConstant<CameraPresetBlock> CameraPresets{
    "CameraPresets",
    CameraPresetBlock{{Preset(60.0f, 0.30f, 1.0471976f, 0.35f), Preset(45.0f, 0.20f, 1.2217305f, 0.25f)},
                      {be_f32{12.0f}, be_f32{6.0f}, be_f32{4.0f}, be_f32{2.0f}}}};

ImageConstant<be_f32> RollTransitionBase{"RollTransitionBase", be_f32{30.0f}};
ImageConstant<be_f32> CameraFixedRate{"CameraFixedRate", be_f32{0.2f}};
ImageConstant<be_f32> RollFixedOffsetThreshold{"RollFixedOffsetThreshold", be_f32{0.3f}};
ImageConstant<be_f32> RollEyeEaseRate{"RollEyeEaseRate", be_f32{0.1f}};
ImageConstant<be_f32> RollTargetEaseRate{"RollTargetEaseRate", be_f32{0.15f}};
ImageConstant<be_f32> RollSettleTolerance{"RollSettleTolerance", be_f32{0.02f}};
ImageConstant<be_f32> ShakeSideAmplitude{"ShakeSideAmplitude", be_f32{0.02f}};
ImageConstant<be_f32> ShakeKickA{"ShakeKickA", be_f32{0.04f}};
ImageConstant<be_f32> ShakeKickB{"ShakeKickB", be_f32{0.08f}};
ImageConstant<be_f32> PulseAmplitude{"PulseAmplitude", be_f32{0.12f}};
ImageConstant<be_f32> PulseStartValue{"PulseStartValue", be_f32{0.0f}};
ImageConstant<be_f32> ShakeSnapLimit{"ShakeSnapLimit", be_f32{0.0005f}};
ImageConstant<be_f32> ShakeDecay{"ShakeDecay", be_f32{0.85f}};
ImageConstant<be_f32> PulseSnapLimit{"PulseSnapLimit", be_f32{0.002f}};
ImageConstant<be_f32> PulsePhaseStep{"PulsePhaseStep", be_f32{0.25f}};
ImageConstant<be_f32> PulseDecay{"PulseDecay", be_f32{-0.6f}};
ImageConstant<be_f32> FollowRateScale{"FollowRateScale", be_f32{60.0f}};

}  // namespace korvend::camera
