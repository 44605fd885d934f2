/*
 * Collects the scene code's guest-callable functions and its guest globals in two constant tables
 * and hands each out as a span. No scene work is done here: the included headers declare the
 * names, and the tables only refer to them. The two accessors are independent, take no arguments
 * and can be called in either order or repeatedly. A new routine or global needs its header among
 * the includes and a row in the matching table, since nothing here gathers names on its own.
 */
#include "game/scene/guest_lists.h"

#include "game/scene/image_constants_scene_banks.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_desc.h"
#include "game/scene/image_constants_scene_nodes.h"
#include "game/scene/image_constants_scene_parts.h"
#include "game/scene/scene_model_search.h"
#include "game/scene/scene_nodes.h"
#include "game/scene/scene_part_table.h"
#include "game/scene/image_constants_model_instances.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/model_instance_life.h"
#include "game/scene/model_instance_slots.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/model_instance_update.h"
#include "game/scene/model_feature_dispatch.h"
#include "game/scene/model_instance_render.h"
#include "game/scene/model_part_list.h"
#include "game/scene/model_view_level.h"
#include "game/scene/spinning_model.h"
#include "game/scene/image_constants_common_entries.h"
#include "game/scene/image_constants_model_update.h"
#include "game/scene/image_constants_scene_layer.h"
#include "game/scene/layer_effect_schedule.h"
#include "game/scene/layer_effects.h"
#include "game/scene/layer_skip_keys.h"
#include "game/scene/layer_stage_routines.h"
#include "game/scene/facing_pose_matrices.h"
#include "game/scene/model_motion_steps.h"
#include "game/scene/model_pose_steps.h"
#include "game/scene/attachment_effects.h"
#include "game/scene/model_point_effects.h"
#include "game/scene/pivot_attachment_effects.h"
#include "game/scene/linked_effect_slots.h"
#include "game/scene/effect_entry_states.h"
#include "game/scene/effect_entry_table.h"
#include "game/scene/layer_item_handlers.h"
#include "game/scene/layer_object_handlers.h"
#include "game/scene/layer_timelines.h"
#include "game/scene/scene_layer_mode_table.h"

namespace korvend::scene {

// Gives a read-only view of the function table. The span's length comes from the array's own type,
// so adding or removing a row changes the count without a second edit. Callers can read the
// definitions but cannot alter them through the span. Every call refers to the same storage, so
// nothing is built anew for a later call and nothing has to be released by the caller.
std::span<const GuestFunctionDef> SceneGuestFunctions() {
  // The array is static because a span owns nothing: with a plain local array, the returned view
  // would point at storage that ends with the call. The language initialises it at most once, even
  // if two threads make the first call together. Rows are grouped by subject and not sorted:
  // 0x824FA960 comes before 0x82179920, so a search must not assume ascending addresses. One row
  // form pairs a guest address with a function, the other names the function alone. An address
  // belongs to the name beside it, so the two have to be moved together.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x824FA960, ConstructSceneBankModuleGlobal),
      GUEST_FUNCTION_AT(0x82179920, AcquireSceneBankSlot),
      GUEST_FUNCTION_AT(0x82178D00, ReleaseSceneBankSlot),
      GUEST_FUNCTION_AT(0x82179DE0, ResetSceneDataBank),
      GUEST_FUNCTION_AT(0x821797E8, GetSceneBank2State),
      GUEST_FUNCTION_AT(0x82178480, GetSceneBankSlotState),
      GUEST_FUNCTION_AT(0x82179800, SceneBankLoaded),
      GUEST_FUNCTION_AT(0x82178470, SceneBankLoadFailed),
      GUEST_FUNCTION_AT(0x82178D98, InitSceneObjectDesc),
      GUEST_FUNCTION_AT(0x8217BFC8, CreateSceneObject),
      GUEST_FUNCTION_AT(0x82179E18, InitSceneObjectDescFull),
      GUEST_FUNCTION_AT(0x8217C060, SetupSceneObject),
      GUEST_FUNCTION_AT(0x8217CDF0, DestroySceneBankModule),
      GUEST_FUNCTION_AT(0x82501230, ExitSceneBankModule),
      GUEST_FUNCTION_AT(0x8217C1A8, CreateSceneObjectFromData),
      GUEST_FUNCTION_AT(0x8217C230, CreateSceneObjectWithNode),
      GUEST_FUNCTION_AT(0x8217C2D8, CreateSceneObjectWithAnimation),
      GUEST_FUNCTION_AT(0x8217C380, CreateSceneObjectWithAnimations),
      GUEST_FUNCTION_AT(0x8217CCF8, DestroySceneObject),
      GUEST_FUNCTION_AT(0x82178F28, ResetSceneObject),
      GUEST_FUNCTION_AT(0x82178FA0, SetSceneObjectAnimation),
      GUEST_FUNCTION_AT(0x82179048, SetSceneObjectAnimations),
      GUEST_FUNCTION_AT(0x82178EB8, AdvanceSceneObjectAnimation),
      GUEST_FUNCTION_AT(0x82179138, IsSceneObjectAnimationDone),
      GUEST_FUNCTION_AT(0x82179158, SetSceneObjectTime),
      GUEST_FUNCTION_AT(0x82179238, SetSceneObjectLoop),
      GUEST_FUNCTION_AT(0x821791D8, SetSceneObjectAlpha),
      GUEST_FUNCTION_AT(0x82179218, GetSceneObjectAlpha),
      GUEST_FUNCTION_AT(0x8217CFC0, DrawSceneObject),
      // Node records, model searches and the part table.
      GUEST_FUNCTION_AT(0x821794C8, BuildSceneNodes),
      GUEST_FUNCTION_AT(0x821795D8, FindSceneNodeByRecord),
      GUEST_FUNCTION_AT(0x82179B60, SelectSceneObjectNode),
      GUEST_FUNCTION_AT(0x82179BF0, SetSceneObjectNodeFlag),
      GUEST_FUNCTION_AT(0x82179CC0, SetSceneObjectSubtreeFlag),
      GUEST_FUNCTION_AT(0x8217CFD8, FindModelNodeByName),
      GUEST_FUNCTION_AT(0x82178B48, FindModelMarkerByName),
      GUEST_FUNCTION_AT(0x8217BCB0, ConstructScenePartTable),
      GUEST_FUNCTION_AT(0x8217AB20, FindScenePartCached),
      GUEST_FUNCTION_AT(0x8217BAB0, FindSceneObjectPart),
      // Model-instance life cycle, accessors and slot routines.
      GUEST_FUNCTION_AT(0x821812B8, CreateModelInstance),
      GUEST_FUNCTION_AT(0x82181388, DestroyModelInstance),
      GUEST_FUNCTION_AT(0x82181460, ReinitModelInstance),
      GUEST_FUNCTION_AT(0x82181430, GetModelInstanceType),
      GUEST_FUNCTION_AT(0x821817A0, SetModelInstanceFlags),
      GUEST_FUNCTION_AT(0x821817B8, ClearModelInstanceFlags),
      GUEST_FUNCTION_AT(0x821802B0, ReleaseFlag4Attachments),
      GUEST_FUNCTION_AT(0x82180E48, ReleaseFlag400Attachments),
      GUEST_FUNCTION_AT(0x8217F888, ReleaseFlag8Attachments),
      GUEST_FUNCTION_AT(0x821804B8, ReleaseFlag800Attachments),
      GUEST_FUNCTION(ReleaseModelInstanceAttachments),
      GUEST_FUNCTION(ClearModelInstanceAttachments),
      GUEST_FUNCTION(GetModelInstanceLink),
      GUEST_FUNCTION(SetModelInstanceStateWord),
      GUEST_FUNCTION(SetModelInstanceLevel),
      GUEST_FUNCTION(AddModelInstancePoints),
      GUEST_FUNCTION(GetInstanceTypeWord),
      GUEST_FUNCTION(LookupInstanceTypeSubEntry),
      GUEST_FUNCTION_AT(0x8217EA58, FindTypeEntrySpriteRect),
      GUEST_FUNCTION(GetTypeEntrySpriteRect),
      GUEST_FUNCTION(GetModelInstanceSpriteRect),
      GUEST_FUNCTION(GetTypeSpriteRect),
      GUEST_FUNCTION_AT(0x82180EA0, CaptureModelMatrix),
      GUEST_FUNCTION_AT(0x821813D8, SetModelSlotRecords),
      GUEST_FUNCTION_AT(0x821819B0, GetModelPoints),
      // Model-instance drawing.
      GUEST_FUNCTION_AT(0x82183788, RenderModelInstanceByType),
      GUEST_FUNCTION_AT(0x82185460, UpdateModelInstanceByType),
      GUEST_FUNCTION_AT(0x82185068, DispatchModelInstanceFeatures),
      GUEST_FUNCTION_AT(0x8217EB48, DrawModelPartList),
      GUEST_FUNCTION_AT(0x8217F400, ComputeModelViewLevel),
      GUEST_FUNCTION_AT(0x821817E0, ComputeModelViewScale),
      GUEST_FUNCTION_AT(0x82184E28, UpdateSpinningModel),
      GUEST_FUNCTION_AT(0x82180F70, DrawSpinningModel),
      // Model-instance pose steps.
      GUEST_FUNCTION_AT(0x821827B0, UpdateModelInstanceTypeState),
      GUEST_FUNCTION(UpdateModelMotionResponse),
      GUEST_FUNCTION(UpdateModelType3State),
      GUEST_FUNCTION_AT(0x82182400, StepModelSpeedBlend),
      GUEST_FUNCTION_AT(0x8217F588, StepModelFade),
      GUEST_FUNCTION_AT(0x8217F678, ResetModelMotionState),
      GUEST_FUNCTION_AT(0x8217F7A0, ApplyOwnerNodeOverrides),
      GUEST_FUNCTION_AT(0x82184A38, UpdateFacingPoseMatrices),
      // Attachment effects and view-facing point effects.
      GUEST_FUNCTION_AT(0x8217F8F0, UpdateAttachmentEffects),
      GUEST_FUNCTION_AT(0x82180308, UpdateAttachmentModelEffects),
      GUEST_FUNCTION_AT(0x82183D28, UpdateModelPointEffects),
      // Pivot attachments and linked slots.
      GUEST_FUNCTION_AT(0x8217FA40, UpdatePivotAttachmentEffects),
      GUEST_FUNCTION_AT(0x82180528, UpdateLinkedEffectSlots),
      // The flag-0x400 feature's two forms.
      GUEST_FUNCTION_AT(0x821840C0, UpdateEffectEntryStates),
      GUEST_FUNCTION_AT(0x82182E90, UpdateEffectEntryTable),
      // The scene layer's mode handler table and its scene-object, item and
      // timeline handlers.
      GUEST_FUNCTION(GetSceneLayerModeHandler),
      GUEST_FUNCTION(StartLayerObjectWithBank),
      GUEST_FUNCTION(StartLayerObjectWithEffects),
      GUEST_FUNCTION(StartLayerAnimObjectA),
      GUEST_FUNCTION_AT(0x8218A6B8, InitLayerSceneObject),
      GUEST_FUNCTION(StartLayerAnimObjectC),
      GUEST_FUNCTION(StartLayerAnimObjectD),
      GUEST_FUNCTION(StartLayerPreset29),
      GUEST_FUNCTION(StartLayerPreset13),
      GUEST_FUNCTION(StartLayerLinkSlots13),
      GUEST_FUNCTION(StartLayerLinkSlots6),
      GUEST_FUNCTION(StartLayerEffectsOnly),
      GUEST_FUNCTION(CopyLayerViewRange),
      GUEST_FUNCTION(UpdateLayerObjectAtOrigin),
      GUEST_FUNCTION(UpdateLayerObject),
      GUEST_FUNCTION(DrawLayerObject),
      GUEST_FUNCTION(EndLayerPreset),
      GUEST_FUNCTION_AT(0x82189CB0, ExitLayerSceneObjectB),
      GUEST_FUNCTION(EndLayerObjectEffects),
      GUEST_FUNCTION_AT(0x8218A578, EndLayerLinkSlots13),
      GUEST_FUNCTION_AT(0x8218A8E0, EndLayerLinkSlots6),
      GUEST_FUNCTION(PrepareLayerItems012),
      GUEST_FUNCTION(PrepareLayerItem0Variant3),
      GUEST_FUNCTION(PrepareLayerItem0Variant1),
      GUEST_FUNCTION(PrepareLayerItem1Variant2),
      GUEST_FUNCTION(ShowLayerItems41To43),
      GUEST_FUNCTION(PrepareSavedChoiceItems3),
      GUEST_FUNCTION(PrepareSavedChoiceItems6),
      GUEST_FUNCTION(DisableLayerEntryByGameValue),
      GUEST_FUNCTION(UpdateLayerTimelineA),
      GUEST_FUNCTION(UpdateLayerTimelineB),
      GUEST_FUNCTION(UpdateLayerBankTimeline),
      GUEST_FUNCTION(DrawLayerTimedSprite),
      // The scene layer's stage routines.
      GUEST_FUNCTION_AT(0x82189528, ApplyLayerViewClipRange),
      GUEST_FUNCTION_AT(0x821895E0, ExitPlacedObjectsLayer),
      GUEST_FUNCTION_AT(0x82189608, RestartLayerInstance2),
      GUEST_FUNCTION_AT(0x821896A0, RestartLayerInstances012),
      GUEST_FUNCTION_AT(0x82189890, ShowLayerEntries012),
      GUEST_FUNCTION_AT(0x821898F0, RestartLayerInstance22),
      GUEST_FUNCTION_AT(0x82189AB0, ShowLayerEntry22),
      GUEST_FUNCTION_AT(0x82189B68, ShowLayerEntryByGameValue),
      GUEST_FUNCTION_AT(0x82189BB0, SetSceneLayerMarker),
      GUEST_FUNCTION_AT(0x82189F70, ExitLayerSceneObject),
      GUEST_FUNCTION_AT(0x82189D28, UpdateViewFollowEffect),
      GUEST_FUNCTION_AT(0x82189DF0, ExitViewFollowEffect),
      GUEST_FUNCTION_AT(0x8218A2F8, UpdateLayerDistanceBands),
      GUEST_FUNCTION_AT(0x8218A5E0, InitLayerLinkSlots13),
      GUEST_FUNCTION_AT(0x8218A658, ExitLayerLinkSlots13),
      GUEST_FUNCTION_AT(0x8218A930, InitLayerLinkSlots6),
      GUEST_FUNCTION_AT(0x8218A998, ExitLayerLinkSlots6),
      // The layer effects, the skip test, time windows and camera keys.
      GUEST_FUNCTION(CreateLayerEffects),
      GUEST_FUNCTION_AT(0x82189568, ReleaseLayerEffects),
      GUEST_FUNCTION_AT(0x8218B1E8, UpdatePlacedObjects),
      GUEST_FUNCTION(UpdateLayerEffectEntries),
      GUEST_FUNCTION(UpdateLayerObjectAndEffects),
      GUEST_FUNCTION(UpdateLayerTimedEffect),
      GUEST_FUNCTION(CheckSceneLayerSkip),
      GUEST_FUNCTION(FindModeTimeWindow),
      GUEST_FUNCTION(EvaluateLayerCameraKeys),
      GUEST_FUNCTION(LookupLayerEventCode),
      GUEST_FUNCTION_AT(0x8218B5A0, UpdateTimedEffectSchedule),
      GUEST_FUNCTION_AT(0x8218ABD0, LookupStageValueTable),
  };
  // The array converts to a span of its first element and its length, so no row is copied. A table
  // of three rows would give a span of three, and a fourth row would make it four. The view stays
  // usable after the call and until static objects are destroyed at program end, so a caller may
  // keep it instead of asking again.
  return functions;
}

// Gives a view of pointers to the globals, which have different types but share one base. The
// const applies to the pointers: a caller cannot replace an entry through the span, yet can still
// act on the object behind it through the base type. Nothing is dereferenced here, so the call
// reads no value of any global. Scene code does read values through some of these objects, such as
// kEntryLevelFall for the fading entries and kEntryGateCeiling for the gated pass.
std::span<GuestGlobalBase* const> SceneGuestGlobals() {
  // Each row is the address of a named object, so the table has no null entries and no end mark;
  // its length alone tells where it stops. The conversion to the base pointer needs the object's
  // full type, which is why the headers with the constants are included above, and an object of an
  // unrelated type would not compile here. Constants of other modules have no row even where scene
  // code reads them: math::kZero and flow::kPointOffset are examples. The groups follow the
  // features that use the values, so a new constant is easiest to find again beside its relatives.
  static GuestGlobalBase* const globals[] = {
      &gSceneBankModule,
      &kSceneBankNameTexts,
      &kSceneBankNames,
      &kSceneBankFileFormat,
      &kSceneBankAssetSlots,
      &kSceneNodeBufferOwnerTag,
      &kPartTableLengthErrorText,
      // Scene-object drawing.
      &kHermiteTwo,
      &kMirrorFactor,
      &kPivotFraction,
      &kAngleScale,
      &kFrameIndexAddend,
      &kFrameBlendAngle,
      &kAlphaByteScale,
      &kLocatorSnap,
      &kLocatorPrefix,
      &kModelInstanceOwnerTag,
      // The spinning type's shared offset.
      &gSpinningModelOffset,
      // The model-instance type table and its constants.
      &ModelTypeDataBlock,
      &ModelInstanceTypeTable,
      &ModelRectModeList,
      &kModelPivotStart,
      &kModelPulseRateStart,
      &kViewLevelTinyFactor,
      &kModelMinimumViewSize,
      &kPoseFactor,
      &kPoseDoubleFactor,
      &kBeamFlicker,
      &kBeamOverhang,
      &kWideStripWidth,
      &kSpinSpeed,
      &kSpinLimit,
      &kSpinOffsetY,
      &kFacingCopyTurn,
      // The model-instance update's constants.
      &kStillSpeed,
      &kMirrorScale,
      &kSpeedFollowFraction,
      &kFactorDecay,
      &kSpeedFloor,
      &kDampingFloor,
      &kBlendStart,
      &kBlendScale,
      &kAssistThreshold,
      &kAssistScale,
      &kResponseRate,
      &kType15Pivot,
      &kType16PivotRate,
      &kPoseSpinRate,
      &kPoseSpinLimit,
      &kPoseSpinStep,
      &kEmitCountdownStart,
      &kEmitDirectionZ,
      &kEmitLength,
      &kCountdownVectorY,
      &kCountdownVectorZ,
      &kPartPointTemplate,
      &kPartPointLayerLength,
      &kPartPointLength,
      &kPartPointIdle,
      &kAttachmentSpeedWeight,
      // The flag-0x400 feature's effect entries.
      &kEntryKind6TimerStart,
      &kEntryKind7TimerStart,
      &kEntryLevelFall,
      &kEntryGateCeiling,
      &kEntryGateFirst,
      &kEntryKind1FactorScale,
      &kEntryCountBase,
      &kEntryCountSlope,
      &kEntryCountOffset,
      &kDefaultEffectEntryTable,
      &kDefaultTableModelKeys,
      &kDefaultStateModelKeys,
      &CommonEffectEntries,
      // Pivot attachments and linked slots.
      &kPivotEffectsA,
      &kPivotEffectsB,
      &kPivotEffectsC,
      &kLinkedHeightOffset,
      &kLinkedState2Height,
      &kLinkedOtherStateHeight,
      // The scene layer's mode routines.
      &kLayerFarClip,
      &kLayerSlotBankLevel,
      &kLayerObjectNode,
      &kPlacedGamePointX,
      &kScheduleGamePointAngle,
      &kScheduleGamePointX,
      &StageValueTable,
      &kPlacedObjectPeriod,
      &kViewFollowFactor,
      &kViewFollowScale,
      &EffectSchedule,
      // The mode handler family's nodes and level, and the mode table.
      &kLayerNodeWithBank,
      &kLayerNodeAnimA,
      &kLayerNodeAnimC,
      &kLayerNodeWithEffects,
      &kLayerSlotBankLevelB,
      &SceneLayerModeTable,
      // The layer effects, the skip test, time windows and camera keys.
      &gLayerEffectBlock,
      &kLayerEffectLayout,
      &kLayerTimedEffect,
      &kCameraLensScale,
      &kCameraChannelScale,
      &kCameraAngleScale,
      &ModeWindowTable,
      &LayerEventCodes,
  };
  // Returns a view of the static pointer array without copying it. Copying an element out of the
  // span copies only the pointer, so the copy still refers to the one global object and not to a
  // snapshot of its value. The caller owns neither the array nor the objects and must not delete
  // through these pointers. As the length is taken from the array, a global left out of the rows
  // above is simply absent from the span, with no sign of it at this point.
  return globals;
}

}  // namespace korvend::scene
