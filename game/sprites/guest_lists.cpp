/*
 * Hands out two fixed tables, one of functions and one of data objects, through which the sprite
 * code registers itself in the title image. Each accessor returns a view of an array with static
 * storage, so a caller neither owns nor frees what it gets. The tables depend on each other: the
 * list class tables among the data name functions that stand in the function table, and the
 * alternate-list functions there work on the queue state listed with the data. New sprite code or
 * data that the image must know needs a line in the matching table.
 */
#include "game/sprites/guest_lists.h"

#include "game/sprites/image_constants_sprite_packages.h"
#include "game/sprites/image_constants_sprite_draw.h"
#include "game/sprites/image_constants_sprite_requests.h"
#include "game/sprites/image_constants_sprite_meshes.h"
#include "game/sprites/sprite_element_draw.h"
#include "game/sprites/sprite_mesh_arrays.h"
#include "game/sprites/sprite_mesh_draw.h"
#include "game/sprites/sprite_mesh_material.h"
#include "game/sprites/sprite_model_draw_state.h"
#include "game/sprites/sprite_shapes.h"
#include "game/sprites/sprite_draw_entries.h"
#include "game/sprites/sprite_requests.h"
#include "game/sprites/sprite_visibility.h"
#include "game/sprites/sprite_element_lists.h"
#include "game/sprites/sprite_element_registration.h"
#include "game/sprites/sprite_package_load.h"
#include "game/sprites/sprite_package_steps.h"
#include "game/sprites/sprite_package_textures.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/sprites/image_constants_sprite_queue.h"
#include "game/sprites/sprite_alt_lists.h"
#include "game/sprites/sprite_draw_params.h"
#include "game/sprites/sprite_lists.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_index_buffers.h"
#include "game/sprites/sprite_lookup.h"
#include "game/sprites/sprite_list_sort.h"
#include "game/sprites/sprite_run_merge.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_model_compact.h"
#include "game/sprites/sprite_model_convert.h"
#include "game/sprites/sprite_package_table.h"
#include "game/sprites/sprite_vertex_buffers.h"
#include "game/sprites/sprite_vertex_format.h"

namespace korvend::sprites {

// The view's elements are const, so a caller can read the definitions but not change them.
// Repeated calls return the same array, because it is built once and lives until the program ends.
// Its order is by subject and not by address: InitSpritePackageTable at 0x821EB1B0 stands before
// InitSpriteDrawState at 0x821E8290, so code that walks the view must not take it as sorted.
std::span<const GuestFunctionDef> SpriteGuestFunctions() {
  // GUEST_FUNCTION_AT ties a function to the fixed image address beside it, while GUEST_FUNCTION
  // gives a function and no address, as for ReleaseNodes. Address and name belong together, so
  // move an entry as a whole line. Most addresses lie between 0x821E4DA0 and 0x821ED5A0;
  // SpriteQueueInit at 0x824FB988 and SpriteListsExitReset at 0x82501300 lie well outside that
  // range and are no slip of sorting. The four functions in the slots of the sprite list classes
  // (ReleaseNodes, SpriteListAllocNode, FreeSpriteListNode, SpriteListDestroy) are all here and
  // should stay as long as those class tables name them.
  static const GuestFunctionDef functions[] = {
      // The package table.
      GUEST_FUNCTION_AT(0x821EB1B0, InitSpritePackageTable),
      // The sprite batch's start-up resources.
      GUEST_FUNCTION_AT(0x821E8290, InitSpriteDrawState),
      GUEST_FUNCTION_AT(0x821E8340, SetSpriteBufferObjectsByte),
      GUEST_FUNCTION_AT(0x821E8350, SetSpriteShaderNameOverride),
      GUEST_FUNCTION_AT(0x821EA800, SpriteSetPackageByte),
      GUEST_FUNCTION_AT(0x821EA150, SetSpritePackageOption),
      GUEST_FUNCTION_AT(0x821EA130, SetAllSpritePackagesOption),
      GUEST_FUNCTION_AT(0x821EB470, IsSpritePackageLoading),
      GUEST_FUNCTION_AT(0x821EB430, IsSpritePackageHeld),
      GUEST_FUNCTION_AT(0x821EB2B8, IsSpritePackageUnloaded),
      GUEST_FUNCTION_AT(0x821EB528, SpriteSlotTextureNames),
      // Loading and releasing packages, the load queue and its steps.
      GUEST_FUNCTION_AT(0x821ED240, RequestSpritePackage),
      GUEST_FUNCTION_AT(0x821ED418, LoadSpritePackage),
      GUEST_FUNCTION_AT(0x821EB2F8, ReleaseSpritePackage),
      GUEST_FUNCTION_AT(0x821ED1C0, StartQueuedSpriteLoad),
      GUEST_FUNCTION_AT(0x821ECE18, SpriteTextureLoadStep),
      GUEST_FUNCTION_AT(0x821ED5A0, SpriteLayoutLoadStep),
      GUEST_FUNCTION_AT(0x821EB558, SpriteTextureLoadFailed),
      GUEST_FUNCTION_AT(0x821EB5C8, SpriteLayoutLoadFailed),
      GUEST_FUNCTION_AT(0x821E9D38, ParseSpritePackage),
      GUEST_FUNCTION_AT(0x821E9E90, CreateNextPackTexture),
      GUEST_FUNCTION_AT(0x821E9FC8, FreeSpritePackageTextures),
      // Element registration.
      GUEST_FUNCTION_AT(0x821ECCB0, RegisterAllSpriteElements),
      GUEST_FUNCTION_AT(0x821EC380, RegisterNextSpriteElement),
      GUEST_FUNCTION_AT(0x821EA0B0, GetSpriteElementRecord),
      GUEST_FUNCTION_AT(0x821E73B0, RegisterSpriteElement),

      // The draw queue: construction, lists and node pool, frame resets,
      // alternate lists and the parameters of the next request.
      GUEST_FUNCTION_AT(0x821E56C8, SpriteQueueConstruct),
      GUEST_FUNCTION_AT(0x824FB988, SpriteQueueInit),
      GUEST_FUNCTION_AT(0x82501300, SpriteListsExitReset),
      GUEST_FUNCTION_AT(0x821E4DA0, SpriteRecordConstruct),
      GUEST_FUNCTION(FindFirstClearBit),
      GUEST_FUNCTION_AT(0x821E5FB0, SpriteNodePoolAlloc),
      GUEST_FUNCTION(ReleaseNodes),
      GUEST_FUNCTION_AT(0x821E6040, SpriteListAllocNode),
      GUEST_FUNCTION(FreeSpriteListNode),
      GUEST_FUNCTION_AT(0x821E5430, SpriteListDestroy),
      GUEST_FUNCTION_AT(0x821E5F38, SpriteListPushBack),
      GUEST_FUNCTION_AT(0x821E61B0, SpriteAppendToLists),
      GUEST_FUNCTION_AT(0x821E5978, SpriteResetDrawParams),
      GUEST_FUNCTION_AT(0x821E6050, SpriteResetQueue),
      GUEST_FUNCTION_AT(0x821E4ED0, SpriteSelectListArrayA),
      GUEST_FUNCTION_AT(0x821E60C8, SpriteFlushListArrayA),
      GUEST_FUNCTION_AT(0x821E5100, SpriteComputeDrawFlags),
      GUEST_FUNCTION_AT(0x821E5198, SpriteGetDrawFlags),
      GUEST_FUNCTION_AT(0x821E51D0, SpriteSetBeforeDrawCallback),
      GUEST_FUNCTION_AT(0x821E51E8, SpriteSetAfterDrawCallback),
      GUEST_FUNCTION_AT(0x821E5200, SpriteSetParamWord),
      GUEST_FUNCTION_AT(0x821E51C0, SpriteSetParamByteA),
      GUEST_FUNCTION_AT(0x821E5210, SpriteSetParamByteB),
      GUEST_FUNCTION(SpriteSetModelStepFlag),

      // The model file: conversion, compaction, relocation and its accessors.
      GUEST_FUNCTION_AT(0x821ED348, FixupSpriteLayout),
      GUEST_FUNCTION_AT(0x821ECBC0, PrepareSpriteGroup),
      GUEST_FUNCTION_AT(0x821EBA18, RelocateSpriteGroup),
      GUEST_FUNCTION_AT(0x821EBDE8, PrepareSpriteGroupHeader),
      GUEST_FUNCTION_AT(0x821EC038, PrepareSpriteGroupEntry),
      GUEST_FUNCTION_AT(0x821EB080, PrepareSpriteEntryIndices),
      GUEST_FUNCTION_AT(0x821EAEF0, PrepareSpriteGroupWord),
      GUEST_FUNCTION_AT(0x821EAA28, ConvertLayoutMatrix),
      GUEST_FUNCTION_AT(0x821ED158, CompactSpriteLayoutData),
      GUEST_FUNCTION_AT(0x821EB610, GetSpriteLayout),
      GUEST_FUNCTION_AT(0x821EC2C0, GetSpriteElementCount),
      GUEST_FUNCTION_AT(0x821EC310, GetSpriteElementName),
      GUEST_FUNCTION_AT(0x821EB688, BuildSpriteElementTable),
      GUEST_FUNCTION(CompareElementRecordAddresses),

      // The element buffers and the element lookups.
      GUEST_FUNCTION(GetVertexFormatSize),
      GUEST_FUNCTION(CreatePartVertexBuffer),
      GUEST_FUNCTION(CreateElementVertexBuffers),
      GUEST_FUNCTION_AT(0x821EC5D0, BuildSpriteRecordTable),
      GUEST_FUNCTION_AT(0x821EC680, BuildSpriteRecordTableStep),
      GUEST_FUNCTION_AT(0x821EC770, BuildSpriteMeshTable),
      GUEST_FUNCTION_AT(0x821EA558, BuildMeshIndexBuffer),
      GUEST_FUNCTION(ReleaseElementVertexBuffers),
      GUEST_FUNCTION(ReleaseElementIndexBuffers),
      GUEST_FUNCTION(IsBadSpriteSlot),
      GUEST_FUNCTION_AT(0x821EA0A0, GetSpriteIdSlot),
      GUEST_FUNCTION_AT(0x821ECA40, FindSpriteElement),
      GUEST_FUNCTION(GetSpriteElementRect),
      GUEST_FUNCTION(GetSpriteElementMaterial),
      GUEST_FUNCTION_AT(0x821EA4C8, SpriteElementRecordWord),
      GUEST_FUNCTION_AT(0x821EA740, SpriteElementMeshWord),
      GUEST_FUNCTION(LookupSpriteByName),
      GUEST_FUNCTION(GetSpriteNameById),

      // Sorting and merging the lists.
      GUEST_FUNCTION_AT(0x821E7FA0, SpriteListSortPayloads),
      GUEST_FUNCTION_AT(0x821E7E80, SpriteSortArray),
      GUEST_FUNCTION_AT(0x821E5608, SpriteOrderThree),
      GUEST_FUNCTION_AT(0x821E4F08, SpriteRecordDepthGreater),
      GUEST_FUNCTION_AT(0x821E4EE8, CompareRecordDepthLess),
      GUEST_FUNCTION_AT(0x821E5D20, SpriteMergeVertexRuns),
      GUEST_FUNCTION_AT(0x821E5AA8, SpriteMergeQuadRuns),

      // Draw requests and the draw entries.
      GUEST_FUNCTION_AT(0x821E5230, SpriteVisibilityTest),
      GUEST_FUNCTION_AT(0x821E6280, SpriteQueueElement),
      GUEST_FUNCTION_AT(0x821E6408, SpriteQueueElementVariant),
      GUEST_FUNCTION_AT(0x821E6558, SpriteQueueElementAlt),
      GUEST_FUNCTION_AT(0x821E6AB0, SpriteQueueBillboard),
      GUEST_FUNCTION(QueueSpriteElementBlend),
      GUEST_FUNCTION(QueueSpriteModelInstances),
      GUEST_FUNCTION(QueueSpriteBatchRecord),
      GUEST_FUNCTION(QueueSpriteCallback),
      GUEST_FUNCTION_AT(0x821E6DA0, DrawSpriteById),
      GUEST_FUNCTION_AT(0x821E6E20, DrawSpriteByIdVariant),
      GUEST_FUNCTION_AT(0x821E6EA0, DrawSpriteByIdAlt),
      GUEST_FUNCTION_AT(0x821E7008, DrawSpriteSequence),
      GUEST_FUNCTION(DrawSpriteByIdInstanced),
      // The group drawers, element drawing and the primitive shapes.
      GUEST_FUNCTION_AT(0x821E9770, DrawSpriteMesh),
      GUEST_FUNCTION_AT(0x821E85F0, SetSpriteMeshArrays),
      GUEST_FUNCTION_AT(0x821E94D8, BindSpriteMaterial),
      GUEST_FUNCTION_AT(0x821E84E8, ResetSpriteMaterialLayers),
      GUEST_FUNCTION_AT(0x821E8B00, ResetSpriteMeshArrays),
      GUEST_FUNCTION_AT(0x821E8DF8, BeginSpriteMeshes),
      GUEST_FUNCTION_AT(0x821E8E48, EndSpriteMeshes),
      GUEST_FUNCTION_AT(0x821E8D18, DrawSpriteMeshIndices),
      GUEST_FUNCTION_AT(0x821E8FB0, SetSpriteMeshShaderOptions),
      GUEST_FUNCTION_AT(0x821E9868, DrawSpriteShape),
      GUEST_FUNCTION_AT(0x821E93C8, DrawSpriteShapeRect),
      GUEST_FUNCTION_AT(0x821E9170, DrawSpriteShapeGrid),
      GUEST_FUNCTION(DrawSpriteGroupFlagged),
      GUEST_FUNCTION(DrawElementGroups),
      GUEST_FUNCTION(DrawSpriteElementNow),
      GUEST_FUNCTION(ResetModelDrawCounters),
      GUEST_FUNCTION(GetModelDrawCounters),
  };
  // The conversion to a span takes the element count from the array type, so adding or removing an
  // entry needs no count to be updated by hand. The span holds just a pointer and a length; the
  // array has to stay static, since a plain local one would be gone by the time the caller reads
  // it.
  return functions;
}

// Gives the data objects through their common base, so constants, text tables, class tables and
// the live sprite state can share one array despite their different types. The const applies to
// the pointers: a caller cannot swap an entry for another object, but it can still reach and
// change the object behind it, which it does not own.
std::span<GuestGlobalBase* const> SpriteGuestGlobals() {
  // The first four entries are the working state of the packages and the draw queue; the constants
  // follow, grouped by the source that defines them. Some constants name a fixed address and some,
  // such as kSpritePackageBaseNameTexts and the two radius scales, do not, so these depend on the
  // registry for their place. The base-name pair must both stay listed: kSpritePackageBaseNames
  // fills its 49 words from the address that kSpritePackageBaseNameTexts was given, and without a
  // placed text block those words would point at no names.
  static GuestGlobalBase* const globals[] = {
      &gSpritePackageHeader,
      &gSpritePackageSlots,
      &gSpriteQueueState,
      &gSpriteNodePool,
      &kSpriteListBaseClass,
      &kSpriteListClass,
      &kSpritePackageBaseNameTexts,
      &kSpritePackageBaseNames,
      &kSpritePackFileFormat,
      &kSpriteModelFileFormat,
      &kSpriteNameDirectoryFile,
      &kSpriteProgramPrefix,
      &kSpriteFrontEndPrefix,
      &kSpriteOptionWordA,
      &kSpriteOptionWordB,
      &kSpriteOptionWordC,
      &kSpriteLockedSlotA,
      &kSpriteLockedSlotB,
      &kSpriteElementTableOwnerTag,
      &kSpriteIndexBlockOwnerTag,
      &kSpriteTextureNamesOwnerTag,
      &kSpriteTextureIdsOwnerTag,
      &kSpriteElementRecordsOwnerTag,
      &kSpriteNoVertexBuffersFormat,
      &kSpriteNoIndexBuffersFormat,
      &kSpriteRadiusScaleK1,
      &kSpriteRadiusScaleK2,
      &kSpriteNoElementFormat,
      &kSpritePrimitiveModes,
      &kSpriteIndexTypes,
      &kSpriteStageSelectVectors,
      &kSpriteStageOptionNumbers,
      &kSpriteBlendEquations,
      &kSpriteBlendFactors,
      &kSpriteLodBiasStep,
      &kSpriteColourScale,
      &kSpriteGridLineWidth,
      &kSpriteGridTwo,
      &kSpriteUnitFallbackFormat,
      &kSpriteNoElementToDrawFormat,
      &kSpriteNoElementToCompileFormat,
      &kSpriteBlendedDepthThreshold,
      &kSpriteBlendedThreshold,
      &kSpriteProgramRecordName,
  };
  // As with the functions, the length comes from the array itself, and the static storage keeps
  // the view valid after the return. The entries are addresses of objects with their own lifetime,
  // so nothing is copied here.
  return globals;
}

}  // namespace korvend::sprites
