/*
 * Gathers the object pool's routines and its guest-side data into two tables that a caller reads
 * as spans. One table pairs functions with their guest definitions, the other points at the global
 * objects that the pool's sources define. Nothing is called or changed here: each table is built
 * on the first call of its accessor and the same storage is handed out from then on. A routine or
 * global has to be declared by one of the included headers before it can be named in a row.
 */
#include "game/object_pool/guest_lists.h"

#include "game/object_pool/ground/blink_point_groups.h"
#include "game/object_pool/ground/image_constants_ground_effects.h"
#include "game/object_pool/ground/image_constants_ground_placement.h"
#include "game/object_pool/ground/image_constants_ground_tables.h"
#include "game/object_pool/ground/key_registry.h"
#include "game/object_pool/ground/pool_layer_callbacks.h"
#include "game/object_pool/ground/pool_layout_routines.h"
#include "game/object_pool/ground/pool_accessors.h"
#include "game/object_pool/ground/pool_look.h"
#include "game/object_pool/ground/pool_picks.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/object_pool/ground/pool_release_callbacks.h"
#include "game/object_pool/ground/pool_row_table_layers.h"
#include "game/object_pool/ground/pool_task.h"
#include "game/object_pool/ground/pool_tile_draw_callbacks.h"
#include "game/object_pool/ground/pool_tile_effects.h"
#include "game/object_pool/ground/stage_sprite_packages.h"
#include "game/object_pool/ground/tile_effect_kinds.h"
#include "game/object_pool/ground/track_search.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/object_pool/param_sets/image_constants_param_tables.h"
#include "game/object_pool/param_sets/param_set_blend.h"
#include "game/object_pool/param_sets/param_set_lookup.h"
#include "game/object_pool/param_sets/param_set_override.h"

namespace korvend::object_pool {

// Answers a view of one static array, so repeated calls give the same rows in the same order. The
// array takes its length from its rows, and the span takes its length from the array, so adding or
// removing a row needs no count changed elsewhere. The rows cover the parameter sets, tasks 55, 12
// and 11, the layer callbacks and the tile effects.
std::span<const GuestFunctionDef> ObjectPoolGuestFunctions() {
  // Rows come in two forms: GUEST_FUNCTION_AT is given a guest address beside the function,
  // GUEST_FUNCTION only the function. An address belongs to the function next to it, so the two
  // must move together when rows are reordered. UpdateParamSetBlend has to be known by a guest
  // address, since CreateParamBlendTask hands that address to the task as its handler. The quiet
  // emitter set has a create row and no update row because that kind is only created.
  // FindNearestTrackPoint has no row; track_search.h is included for the track table that the
  // globals list names.
  static const GuestFunctionDef functions[] = {
      // Parameter sets and task 55.
      GUEST_FUNCTION_AT(0x82222038, BlendParamSets),
      GUEST_FUNCTION(BlendParamSetAuxBlock),
      GUEST_FUNCTION_AT(kGetCurrentParamSetAddress, GetCurrentParamSet),
      GUEST_FUNCTION_AT(0x82222510, ConstructParamSetBody),
      GUEST_FUNCTION_AT(0x82222570, UpdateParamSetBlend),
      GUEST_FUNCTION_AT(0x822227B0, ResetParamSetBlend),
      GUEST_FUNCTION_AT(0x822227F8, ForceParamSetIndex),
      GUEST_FUNCTION_AT(0x82222820, ClearParamSetOverride),
      GUEST_FUNCTION(ResetParamSetOverride),
      GUEST_FUNCTION_AT(0x82222840, LookupParamSetEntry),
      GUEST_FUNCTION_AT(0x82222970, LookupParamSet),
      GUEST_FUNCTION_AT(0x82222A00, GetParamSetClassBits),
      GUEST_FUNCTION(CreateParamBlendTask),
      GUEST_FUNCTION_AT(0x824FBD50, ConstructParamSetCopies),
      // Task 12.
      GUEST_FUNCTION(CreateKeyRegistryTask),
      GUEST_FUNCTION(InitKeyRegistryTask),
      GUEST_FUNCTION(UpdateKeyRegistryTask),
      GUEST_FUNCTION(ExitKeyRegistryTask),
      GUEST_FUNCTION(DrawKeyRegistryTask),
      GUEST_FUNCTION(FindOrAddTask12Entry),
      GUEST_FUNCTION(RemoveKeyRegistryEntry),
      GUEST_FUNCTION(ClearKeyRegistry),
      GUEST_FUNCTION(SetKeyRegistryEntryScale),
      GUEST_FUNCTION(SetKeyRegistryEntryPosition),
      GUEST_FUNCTION(SetKeyRegistryEntryAlpha),
      GUEST_FUNCTION(DrawKeyRegistryEntryNow),
      GUEST_FUNCTION(ApplyKeyRegistryEntryParams),
      GUEST_FUNCTION(ResetKeyRegistryEntryParams),
      // Task 11, the ground layer pool, and what other code asks of it.
      GUEST_FUNCTION_AT(0x82220E38, CreateLargePoolTask),
      GUEST_FUNCTION(CreateGroundPoolTask),
      GUEST_FUNCTION(InitLargePoolTask),
      GUEST_FUNCTION(UpdateLargePoolTask),
      GUEST_FUNCTION(DrawLargePoolTask),
      GUEST_FUNCTION(ExitLargePoolTask),
      // The layout set-up routines and the layer callbacks they install.
      GUEST_FUNCTION(InitUniqueWeightedLayer), GUEST_FUNCTION(InitUniqueWeightedLayerAlt),
      GUEST_FUNCTION(InitCycleElevenFadeLayer), GUEST_FUNCTION(InitCycleElevenLayer), GUEST_FUNCTION(InitBandFadeLayer),
      GUEST_FUNCTION(InitRowTableFadeLayer), GUEST_FUNCTION(InitCycleEightLayer), GUEST_FUNCTION(InitIndexPickLayer),
      GUEST_FUNCTION(InitClassPickLayer), GUEST_FUNCTION(InitRowTableEffectLayer), GUEST_FUNCTION(InitRowTableScrollLayer),
      GUEST_FUNCTION(InitMirrorMapLayer), GUEST_FUNCTION(InitFourRowMapLayer), GUEST_FUNCTION(InitRingMapLayer),
      GUEST_FUNCTION(InitFiveColumnMapLayer), GUEST_FUNCTION(InitCycleTwelveLayer), GUEST_FUNCTION(InitCycleThirteenLayer),
      GUEST_FUNCTION(InitFourColumnMapLayer), GUEST_FUNCTION(InitBuiltinMapLayer), GUEST_FUNCTION(InitUniformLayer),
      GUEST_FUNCTION(InitUniformLayerAlt),
      GUEST_FUNCTION(UpdateLayerScrollOnly), GUEST_FUNCTION(UpdateLayerRefillUniqueSplit),
      GUEST_FUNCTION(UpdateLayerRefillUnique), GUEST_FUNCTION(UpdateLayerFadeSplit), GUEST_FUNCTION(UpdateLayerSplitSeven),
      GUEST_FUNCTION(UpdateLayerFade), GUEST_FUNCTION(UpdateLayerAnchoredFade), GUEST_FUNCTION(UpdateLayerRefillByIndex),
      GUEST_FUNCTION(UpdateLayerRefillByClass), GUEST_FUNCTION(UpdateLayerFixedEffect),
      GUEST_FUNCTION(UpdateLayerPlacedEffect), GUEST_FUNCTION(UpdateLayerSplitThree),
      GUEST_FUNCTION(UpdateLayerAnchoredRings), GUEST_FUNCTION(UpdateLayerAnchoredEffect),
      GUEST_FUNCTION(ReleaseLayerLink), GUEST_FUNCTION(ReleaseLayerLinkPair), GUEST_FUNCTION(ReleaseLayerInstancesAndView),
      GUEST_FUNCTION(ReleaseTileChainsAndView), GUEST_FUNCTION(ReleaseTileChainTriples),
      GUEST_FUNCTION(InitRowTableLayer), GUEST_FUNCTION(InitRowTableLayerAlt),
      GUEST_FUNCTION(DrawTileChains), GUEST_FUNCTION(DrawTileLiftedChains),
      GUEST_FUNCTION(CreateBlinkPointGroup), GUEST_FUNCTION(UpdateBlinkPointGroup), GUEST_FUNCTION(DrawBlinkPointGroup),
      GUEST_FUNCTION(CreateEmitterSetEffect), GUEST_FUNCTION(UpdateEmitterSetEffect),
      GUEST_FUNCTION(CreateQuietEmitterSetEffect), GUEST_FUNCTION(CreateRaisedEmitterEffect),
      GUEST_FUNCTION(UpdateRaisedEmitterEffect), GUEST_FUNCTION(CreateTileFollowEffect),
      GUEST_FUNCTION(UpdateTileFollowEffect), GUEST_FUNCTION(CreateProximityEffect), GUEST_FUNCTION(UpdateProximityEffect),
      GUEST_FUNCTION(CreateOffsetStateEffect), GUEST_FUNCTION(UpdateOffsetStateEffect),
      GUEST_FUNCTION_AT(0x8221D628, PushPoolLayout),
      GUEST_FUNCTION_AT(0x8221D6F8, PopPoolLayout),
      GUEST_FUNCTION(ReleasePoolLiveLayer),
      GUEST_FUNCTION_AT(0x82219EC0, GetTask11ParamKey),
      GUEST_FUNCTION(SetTask11Stage),
      GUEST_FUNCTION(SetTask11ModeBytes),
      GUEST_FUNCTION_AT(0x82219F88, GetTask11StateByte),
      GUEST_FUNCTION(IsTask11ValueNear),
      GUEST_FUNCTION_AT(0x8221A090, SetTask11ActiveFlag),
      GUEST_FUNCTION(GetPoolViewHeight),
      GUEST_FUNCTION_AT(0x8221A128, LoadStageSpritePackages),
      GUEST_FUNCTION_AT(0x8221A198, SwitchStageSpritePackages),
      GUEST_FUNCTION_AT(0x8221A2A8, ReleaseStageSpritePackages),
  };
  // The span only points at the rows. The static storage is what keeps it valid after the return;
  // a plain local array would leave the caller with dangling pointers.
  return functions;
}

// Answers a view of pointers to the globals themselves, not copies, so whoever walks the list
// reaches the same objects that the pool's code reads and writes. The globals have different value
// types, such as a whole record for gCurrentParamSet and a float for kRaisedEmitterHeight, and
// share this one array through their common base, GuestGlobalBase.
std::span<GuestGlobalBase* const> ObjectPoolGuestGlobals() {
  // The pointers are fixed but the objects behind them are not const, so a caller can still change
  // them through the list. Changeable state such as gCurrentParamSet stands beside tables and
  // tuning values such as kStageTrackTable and kTrackSearchFactor, which the track search reads. A
  // global defined in one of the pool's sources does not enter the list by itself; it needs a row
  // here.
  static GuestGlobalBase* const globals[] = {
      &gCurrentParamSet,  &gPreviousParamSet,  &gParamSetOverrideActive, &gParamSetOverrideIndex,
      &kParamSetKeyTable, &kParamSetSubTables, &kParamSetIndexTable,
      &gKeyRegistryBlock, &kKeyRegistryDescriptorTable,
      &kPoolLayoutTable,  &kPoolLayoutRecords, &kPoolHeadingAngleFactor, &kPoolNearEpsilon,
      &gPoolLayerOverride, &gHeldPackageStage, &kScreenEffectRequests, &kScreenEffectTable,
      &kPoolTintBase, &kPoolTintOffset, &kPoolRangeFloor, &kPoolRangeMargin, &kPoolFadeTolerance,
      &kTileEffectKindTable, &kPoolWrapFraction, &kPoolLayerLift, &kPoolNarrowFactor, &kPoolHalfExtentFactor,
      &kPoolOverlayFadeThreshold,      &kBandFadeTileTable, &kGroundTileTables, &kPoolSetUpScrollX, &kPoolSetUpScrollZ, &kPoolRingViewFar,
      &kTrackSearchFactor, &kTrackSmallestStep, &kTrackMaxDistanceSquared, &kStageZeroTracks, &kStageTrackTable,
      &kDefaultViewFar, &kPoolRowTable, &kBlinkSlotTable, &kBlinkStep, &kBlinkBounceFactor, &kBlinkPulseLength, &kRaisedEmitterHeight,
      &kDemoBlinkPoints, &kDemoProximityOffset, &kDemoGroundEffects,
  };
  // As with the functions, the caller gets a view and owns nothing: the pointers must not be
  // freed, and the span stays usable because the array is static.
  return globals;
}

}  // namespace korvend::object_pool
