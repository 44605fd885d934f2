/*
 * Gathers the camera area's functions and globals into two static arrays and hands each out as a
 * span. Nothing is called or read through the entries here; the lists only describe what exists,
 * and the caller that walks them does the rest. The functions cover the main camera, the overlay
 * effect, bursts, effect groups, emitters and flares, and the globals hold the constants and
 * shared state of the same areas. The two lists are independent of each other and may be asked for
 * in either order.
 */
#include "game/camera/guest_lists.h"

#include "game/camera/camera_settings.h"
#include "game/camera/effects/burst_claim.h"
#include "game/camera/effects/burst_records.h"
#include "game/camera/effects/burst_sprites.h"
#include "game/camera/effects/burst_steering.h"
#include "game/camera/effects/captured_frame_sprite.h"
#include "game/camera/effects/effect_spawns.h"
#include "game/camera/effects/emitter_records.h"
#include "game/camera/effects/emitter_slot_motion.h"
#include "game/camera/effects/emitter_slots.h"
#include "game/camera/effects/flare_draw.h"
#include "game/camera/effects/flare_records.h"
#include "game/camera/effects/flare_services.h"
#include "game/camera/effects/flares.h"
#include "game/camera/effects/image_constants_bursts.h"
#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/image_constants_emitters.h"
#include "game/camera/effects/image_constants_flares.h"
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

// Entries come in two forms: GUEST_FUNCTION_AT takes a guest address along with the function,
// while GUEST_FUNCTION takes the function alone. Keep the form when moving an entry, since the
// address belongs to that one function. The main camera's init, update and exit are listed here,
// and CreateMainCameraTask passes the same three to its task by guest address.
std::span<const GuestFunctionDef> CameraGuestFunctions() {
  // Static because the span owns nothing: it is a pointer and a length, and an automatic array
  // would be gone before the caller read it. The compiler takes the length from the initialiser,
  // so a new entry needs no count changed.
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
      GUEST_FUNCTION_AT(0x8219FD10, AllocBurstRecordTable),
      GUEST_FUNCTION_AT(0x8219FD48, FreeBurstRecordTable),
      GUEST_FUNCTION(RegisterBurstResources),
      GUEST_FUNCTION(SpawnEffectByDescriptor),
      GUEST_FUNCTION(UpdateBurstObject),
      GUEST_FUNCTION(DrawBurstObject),
      GUEST_FUNCTION(SpawnEffectGroup),
      GUEST_FUNCTION(SpawnEffectGroupDefault),
      GUEST_FUNCTION(SpawnEffectGroupWithMatrix),
      GUEST_FUNCTION(SpawnEffectGroupWithMatrixDefault),
      GUEST_FUNCTION(EmptyRoutineA),
      GUEST_FUNCTION(EmptyRoutineB),
      GUEST_FUNCTION(ClaimBurstRecord),
      GUEST_FUNCTION(ClaimBurstRecordForward),
      GUEST_FUNCTION(ScatterBurstPoints),
      GUEST_FUNCTION(AddBurstParticle),
      GUEST_FUNCTION(MoveBurstParticles),
      GUEST_FUNCTION(ApplyBurstDescriptor),
      GUEST_FUNCTION(ReleaseBurstRecord),
      GUEST_FUNCTION(SetBurstMode),
      GUEST_FUNCTION(SetBurstTransform),
      GUEST_FUNCTION(LimitBurstParticleCount),
      GUEST_FUNCTION(DrawBurstParticleSprites),
      GUEST_FUNCTION(DrawModelClusterSparks),
      GUEST_FUNCTION(DrawModelClusterSparksEntry),
      GUEST_FUNCTION(AllocEmitterSlotTable),
      GUEST_FUNCTION(FreeEmitterSlotTable),
      GUEST_FUNCTION(SpawnEmitterByDescriptor),
      GUEST_FUNCTION(SpawnEmitterIntoHandle),
      GUEST_FUNCTION(ClaimEmitterSlot),
      GUEST_FUNCTION(ClaimEmitterSlotForward),
      GUEST_FUNCTION(InitEmitterSlotMotion),
      GUEST_FUNCTION(UpdateEmitterObject),
      GUEST_FUNCTION(DrawEmitterObject),
      GUEST_FUNCTION(ReleaseEmitterSlot),
      GUEST_FUNCTION(SetEmitterDrift),
      GUEST_FUNCTION(SetEmitterSlotFlag),
      GUEST_FUNCTION(ApplyEmitterDescriptor),
      GUEST_FUNCTION(UpdateEmitterSlot),
      GUEST_FUNCTION(DrawEmitterSlot),
      GUEST_FUNCTION_AT(0x821A9B68, ConstructFlareTable),
      GUEST_FUNCTION_AT(kFlareTableInitialiser, ConstructFlareTableGlobal),
      GUEST_FUNCTION(InitFlareTable),
      GUEST_FUNCTION(ClearFlareTable),
      GUEST_FUNCTION(InitFlareSource),
      GUEST_FUNCTION(SetFlareSourcePlacement),
      GUEST_FUNCTION(SetFlareSource),
      GUEST_FUNCTION(UpdateFlares),
      GUEST_FUNCTION(UpdateFlareSlot),
      GUEST_FUNCTION(DrawFlares),
      GUEST_FUNCTION(DrawFlareTable),
      GUEST_FUNCTION(DrawFlareSprite),
      GUEST_FUNCTION(FlareSpritePreDraw),
      GUEST_FUNCTION(FlareSpritePostDraw),
  };
  // The span is read-only and covers the whole array; repeated calls give the same storage.
  return functions;
}

// Entries of different value types, such as a single be_f32 and a whole CameraPresetBlock, fit in
// one array because each is held as a pointer to the common base. CameraPresets is one entry
// although it carries two presets of 60 bytes and four roll offsets of 4, which makes 2 * 60 + 4 *
// 4 = 136 bytes. The constants defined for the main camera follow it in the order of their header,
// so a new one there belongs in this run as well.
std::span<GuestGlobalBase* const> CameraGuestGlobals() {
  // The const applies to the pointers, not to what they point at: the array can't be redirected,
  // but a caller may still change the globals through it. Only addresses are stored, so each
  // global has to outlive the array's users, as objects at namespace scope do.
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
      &gBurstRecordTable,
      &BurstKindRoutines,
      &BurstKindConfigs,
      &BurstKindConfigRecords,
      &BurstResourceIds,
      &BurstSecondResourceIds,
      &gBurstFrameTexCoords,
      &gBurstFrameMaterials,
      &BurstStreamBlocks,
      &ParticleAngleScale,
      &SparkSpreadScale,
      &SparkDirectionBias,
      &SpriteIntensityScale,
      &BurstTableTag,
      &SparkSpriteIds,
      &gSpriteDrawRequest,
      &EffectGroupRoutines,
      &EffectGroupParams,
      &gEmitterTableWords,
      &EmitterKindRoutines,
      &EmitterKindConfigs,
      &EmitterKindConfigRecords,
      &EmitterTableTag,
      &gFlareTable,
      &FlareVisibilityRate,
      &FlareScreenMargin,
      &FlareMaxAngle,
      &FlareAngleFalloff,
      &ReverseUnit,
      &FlareDepth,
      &FlareSizeScale,
      &FlareSizeFactor,
      &FlareSourceTailDefault,
      &FlareSpriteOffset,
      &FlareSpriteIds,
  };
  // Valid for the rest of the program's run, so the caller may keep the span without copying it.
  return globals;
}

}  // namespace korvend::camera
