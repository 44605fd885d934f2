/*
 * Two fixed tables tie the draw path to the title image: one lists the guest functions it
 * provides, the other the global objects it places there. Each accessor hands out a span over its
 * own table, so whoever receives it sees the draw path's entries without including the headers
 * that declare them.
 */
#include "game/draw/guest_lists.h"

#include "game/draw/asset_slots.h"
#include "game/draw/image_constants_banks.h"
#include "game/draw/texture_table.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layer_render.h"
#include "game/draw/draw_layer_shapes.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/draw/draw_quad.h"
#include "game/draw/image_constants_draw.h"
#include "game/draw/image_constants_quad.h"

namespace korvend::draw {

// Some entries carry an explicit guest address and the rest are given by function alone. A new
// guest function of the draw path has to be entered here to be part of the returned span.
std::span<const GuestFunctionDef> DrawGuestFunctions() {
  // Static storage keeps the entries alive after the return; a span over an ordinary local array
  // would dangle.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x822355B0, ConstructDrawLayerEntryPool),
      GUEST_FUNCTION_AT(0x82235AC8, ConstructDrawAssetModule),
      GUEST_FUNCTION_AT(0x82500558, ConstructDrawLayerEntryPoolGlobal),
      GUEST_FUNCTION_AT(0x82500568, ConstructDrawAssetModuleGlobal),
      // The image banks' load callbacks.
      GUEST_FUNCTION(OnAssetSlotLoaded),
      GUEST_FUNCTION(OnAssetSlotDone),
      // The module's exit-time destructor and the draw layers' class-table slots.
      GUEST_FUNCTION_AT(0x82501608, DestroyDrawAssetModule),
      GUEST_FUNCTION(ResetDrawLayer),
      GUEST_FUNCTION(AllocDrawLayerEntry),
      GUEST_FUNCTION(ReleaseDrawLayerEntry),
      // The textured quad and the layer walk.
      GUEST_FUNCTION(ComputeDrawItemQuad),
      GUEST_FUNCTION(BuildDrawItemLayers),
      GUEST_FUNCTION(RenderDrawItemGeometry),
      GUEST_FUNCTION(RenderDrawLayers),
      GUEST_FUNCTION(DrawBarItem),
      GUEST_FUNCTION(DrawFrameItem),
      GUEST_FUNCTION(GetAuxDrawTarget),
      GUEST_FUNCTION(DestroyDrawLayer),
  };
  // The span takes its length from the array, so adding an entry needs no count changed.
  return functions;
}

// Pointers to the common base let globals of different value types share one list. The pointers
// themselves are const, but the globals they lead to can still be modified through them.
std::span<GuestGlobalBase* const> DrawGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gDrawAssetModule,
      &gTextureTable,
      &kBankFileFormat,
      &kBankFileNames,
      &kDirectoryFileName,
      &kBankBlockOwnerTag,
      &kBankIdsOwnerTag,
      &kTextureListOwnerTag,
      &kCubeFaceTargets,
      &gDrawLayerEntryPool,
      &kHalf,
      &kDefaultLayer,
      &kAlphaToUnit,
      &kUnitToAlpha,
      &kViewCentreOffset,
      &kBarLayer,
      &kAnisotropyLevel,
      &kDefaultNumberFormat,
      &kDrawLayerBaseClass,
      &kDrawLayerClass,
      &kShearEpsilon,
      &kLayerEnvMode,
      &kDefaultEnvMode,
      &kRadiansToDegrees,
      &BlendModeTable,
  };
  return globals;
}

}  // namespace korvend::draw
