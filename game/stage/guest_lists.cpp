/*
 * Gathers the stage code's functions and globals into two tables and returns each as a span. It
 * registers nothing itself and calls none of the listed functions; whoever asks for the spans
 * walks them. The tables only name things defined elsewhere, so a stage function or global that
 * has to be found through them needs an entry here as well as its definition.
 */
#include "game/stage/guest_lists.h"

#include "game/stage/scene_layer/element_events.h"
#include "game/stage/scene_layer/figure_element.h"
#include "game/stage/figure_timeline_keys.h"
#include "game/stage/game_start.h"
#include "game/stage/image_constants_stage_director.h"
#include "game/stage/scene_layer/image_constants_model_classes.h"
#include "game/stage/scene_layer/image_constants_scene_layer_elements.h"
#include "game/stage/scene_layer/image_constants_scene_effects.h"
#include "game/stage/scene_layer/image_constants_scene_layer_marker.h"
#include "game/stage/scene_layer/image_constants_scene_layer_modes.h"
#include "game/stage/scene_layer/marker_element.h"
#include "game/stage/scene_layer/model_element_update.h"
#include "game/stage/scene_layer/model_tree.h"
#include "game/stage/scene_layer/reference_points.h"
#include "game/stage/scene_layer/scene_effect_spawn.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_elements.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/stage/scene_layer/screen_fades.h"
#include "game/stage/stage_director.h"
#include "game/stage/image_constants_launchers.h"
#include "game/stage/launcher_firing.h"
#include "game/stage/twin_slot_task.h"

namespace korvend::stage {

// An entry made with GUEST_FUNCTION_AT carries a fixed guest address, as StartGame does with
// 0x82174248, while GUEST_FUNCTION names the function alone, as for InitFloatPairDefault. The
// entries are not sorted by address: BootGameTasks at 0x82174038 follows StartGame, so a search
// that relies on ascending addresses would not work on this table.
std::span<const GuestFunctionDef> StageGuestFunctions() {
  // The array is static because the returned span only points at it; an ordinary local would be
  // gone once the function returned. Its length comes from the entries, so adding one needs no
  // count to be changed.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x82174248, StartGame),
      GUEST_FUNCTION_AT(0x82174038, BootGameTasks),
      GUEST_FUNCTION_AT(0x82174150, UpdateGameFrame),
      GUEST_FUNCTION(InitFloatPairDefault),
      GUEST_FUNCTION_AT(0x82175DA8, StartStageDirector),
      GUEST_FUNCTION(CreateStageDirectorTask),
      GUEST_FUNCTION(RequestStageDirectorEnd),
      GUEST_FUNCTION(StageDirectorInit),
      GUEST_FUNCTION(StageDirectorUpdate),
      GUEST_FUNCTION(StageDirectorExit),
      GUEST_FUNCTION(StageDirectorDrawEntry),
      GUEST_FUNCTION_AT(0x821961C0, CreateSceneLayerTask),
      GUEST_FUNCTION(SceneLayerInit),
      GUEST_FUNCTION(SceneLayerUpdate),
      GUEST_FUNCTION(SceneLayerExit),
      GUEST_FUNCTION(SceneLayerDraw),
      GUEST_FUNCTION(SetSceneLayerMode),
      GUEST_FUNCTION_AT(0x8218D980, GetSceneLayerMode),
      GUEST_FUNCTION_AT(0x8218D9F0, IsSceneLayerFlagSet),
      GUEST_FUNCTION_AT(0x8218DB18, GetSceneLayerTime),
      GUEST_FUNCTION_AT(0x8218DBD8, GetSceneLayerWord),
      GUEST_FUNCTION_AT(0x8218DCD8, AttachSceneLayerBuffer),
      GUEST_FUNCTION_AT(0x8218DD50, GetSceneLayerBuffer),
      GUEST_FUNCTION_AT(0x8218DD68, GetSceneLayerEntryWord),
      GUEST_FUNCTION_AT(0x8218DD98, SetSceneElementObjectFlag),
      GUEST_FUNCTION_AT(0x8218DC78, SetSceneElementDisabled),
      GUEST_FUNCTION(HideSceneFigureElement),
      GUEST_FUNCTION(GetSceneLayerEndTime),
      GUEST_FUNCTION(GetSceneLayerCueByte),
      GUEST_FUNCTION(SetSceneLayerOptionFlag),
      GUEST_FUNCTION(SetSceneLayerBaseMatrix),
      GUEST_FUNCTION(RequestSceneLayerStop),
      GUEST_FUNCTION(EmptySceneHandler),
      GUEST_FUNCTION(InitModelUpdateParams),
      GUEST_FUNCTION(DispatchSceneElements),
      GUEST_FUNCTION(RunElementEvents),
      GUEST_FUNCTION(AddTimedSceneRecord),
      GUEST_FUNCTION(AnimateModelTree),
      GUEST_FUNCTION(DrawModelTreeNode),
      GUEST_FUNCTION(DrawModelElementInstance),
      GUEST_FUNCTION(DrawModelElement),
      GUEST_FUNCTION(UpdateModelElement),
      GUEST_FUNCTION(UpdateFigureElement),
      GUEST_FUNCTION(GetSceneReferencePoint),
      GUEST_FUNCTION(UpdateScreenFadeSlots),
      GUEST_FUNCTION(DrawScreenFadeSlots),
      GUEST_FUNCTION(UpdateMarkerElement),
      GUEST_FUNCTION(DrawSceneLayerContent),
      GUEST_FUNCTION(UpdateScenePathPoint),
      GUEST_FUNCTION(SpawnSceneEffect),
      GUEST_FUNCTION(UpdateSceneEffects),
      GUEST_FUNCTION(UpdateTimedSceneRecords),
      GUEST_FUNCTION_AT(0x82188D68, CreateTwinSlotTask),
      GUEST_FUNCTION(TwinSlotInit),
      GUEST_FUNCTION(TwinSlotUpdate),
      GUEST_FUNCTION(TwinSlotDraw),
      GUEST_FUNCTION(TwinSlotExit),
      GUEST_FUNCTION(TargetedFireHandler),
      GUEST_FUNCTION(HeldFireHandler),
  };
  return functions;
}

// Lists the globals by address without reading their contents. Constant data and changing state
// stand side by side: kFourthFigurePosition is the source value, and gFourthFigurePlacement is the
// copy filled from it on first use. Some have a pinned address in their definition, as
// gLoaderHandle does, and others only a name.
std::span<GuestGlobalBase* const> StageGuestGlobals() {
  // The elements are base-class pointers, which lets globals of different value types share one
  // array. An entry therefore has to be a GuestGlobalBase or derived from it; a plain constexpr
  // value such as kShowModel cannot be listed. The pointers themselves are const, but the globals
  // they lead to can still be changed through them.
  static GuestGlobalBase* const globals[] = {
      &gSceneLayerTask,    &SceneModeTable, &kLayerFileNameFormat, &kLayerTimeScale, &kLevelStepDown,   &kLevelStepUp,
      &kSharedFactorScale, &kCameraCutRoll, &kViewStartParam,      &kLayerObjectKey, &kModelClassNames,
      &kMarkerNodeName,    &kMarkerAnimations,
      &kVisibilityThreshold, &kPartAngleScale, &kModelFactorDefault, &kPartNodeSuffixes, &kSpecialNodeName,
      &kSelectorTable,     &kOverlayTopOffset, &kFadeLevel,
      &kGroupEffectDuration, &kEffectOffsetFar, &kEffectOffsetNear, &kBackScale, &kEffectDirZ, &kYawOffset,
      &kScatterYMin, &kScatterYMax, &kScatterZMax, &kDriftScale, &kDriftDepthLimit, &kFadeHeightLimit, &kFadeBase,
      &kFadeSlope, &kFadeMax, &kFadeMin, &kNormalizeBias, &kTimedEffectParamA, &kTimedEffectParamB,
      &gLoaderHandle, &kDirectorStartupStates, &kDemoStageTable, &kDemoStageDuration, &kFigureShowDuration,
      &kDisplayLevel, &kBackdropCreateValue, &kFigureCreateValue, &kRestoredMusicVolume,
      &kDisplayShowMusicVolume, &kFigureShowEffectValue, &kFigureShowScalarRate, &kFourthFigurePosition,
      &kShowNodeNames, &kCaptionNodeNames, &kFigureAltAnimations, &kExitAnimations, &gFourthFigurePlacement,
      &LauncherKindParams, &LauncherKindSounds, &LauncherKindDisplay, &LauncherHandlerTable, &kShotForward,
  };
  // The span covers the whole array and stays valid after the return, and repeated calls refer to
  // the same array.
  return globals;
}

}  // namespace korvend::stage
