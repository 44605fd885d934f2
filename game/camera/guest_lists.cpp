#include "game/camera/guest_lists.h"

#include "game/camera/camera_settings.h"
#include "game/camera/effects/captured_frame_sprite.h"
#include "game/camera/effects/image_constants_overlay.h"
#include "game/camera/effects/overlay_effect_calls.h"
#include "game/camera/effects/overlay_effect_task.h"
#include "game/camera/image_constants_camera.h"
#include "game/camera/main_camera_task.h"
#include "game/camera/state/current_save_sub_record.h"
#include "game/camera/state/image_constants_sub_record.h"
#include "game/camera/state/option_forwards.h"
#include "game/camera/state/startup_flag.h"

namespace korvend::camera {

std::span<const GuestFunctionDef> CameraGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x8219E8C0, CreateMainCameraTask),
      GUEST_FUNCTION(MainCameraInit),
      GUEST_FUNCTION(MainCameraUpdate),
      GUEST_FUNCTION(MainCameraExit),
      GUEST_FUNCTION_AT(0x8219F520, CreateOverlayEffectTask),
      GUEST_FUNCTION(OverlayEffectInit),
      GUEST_FUNCTION(OverlayEffectUpdate),
      GUEST_FUNCTION(OverlayEffectDraw),
      GUEST_FUNCTION(OverlayEffectExit),
      GUEST_FUNCTION_AT(0x8219FC20, ForwardOptionQuery),
      GUEST_FUNCTION_AT(0x821A7598, DrawCapturedFrameEffect),
      GUEST_FUNCTION(EmptyRoutineC),
  };
  return functions;
}

std::span<GuestGlobalBase* const> CameraGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gCurrentCameraSettings,
      &CameraPresets,
      &RollTransitionBase,
      &CameraFixedRate,
      &RollFixedOffsetThreshold,
      &RollEyeEaseRate,
      &RollTargetEaseRate,
      &RollSettleTolerance,
      &ShakeSideAmplitude,
      &ShakeKickA,
      &ShakeKickB,
      &PulseAmplitude,
      &PulseStartValue,
      &ShakeSnapLimit,
      &ShakeDecay,
      &PulseSnapLimit,
      &PulsePhaseStep,
      &PulseDecay,
      &FollowRateScale,
      &OverlayEffectIds,
      &OverlayPriorities,
      &OverlayMusicFlags,
      &OverlayTextsA,
      &OverlayTextsB,
      &OverlayNodeSingle,
      &OverlayNodeMulti,
      &OverlayOpenAnimA,
      &OverlayOpenAnimB,
      &OverlayCloseAnimA,
      &OverlayCloseAnimB,
      &OverlayTextPartA,
      &OverlayTextPartB,
      &OverlayTextFormat,
      &OverlayTextMoveY,
      &OverlayModelScale,
      &OverlayPenX,
      &OverlayPenY,
      &OverlayTextOffsetY,
      &CaptureWarpScale,
      &CaptureShaderName,
      &gCurrentSaveSubRecord,
      &gStartupFlag,
      &SubRecordDefaultWords,
      &SubRecordDefaultTail,
  };
  return globals;
}

}  // namespace korvend::camera
