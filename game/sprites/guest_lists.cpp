#include "game/sprites/guest_lists.h"

#include "game/sprites/image_constants_sprite_packages.h"
#include "game/sprites/sprite_element_lists.h"
#include "game/sprites/sprite_element_registration.h"
#include "game/sprites/sprite_package_load.h"
#include "game/sprites/sprite_package_steps.h"
#include "game/sprites/sprite_package_textures.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/sprites/sprite_index_buffers.h"
#include "game/sprites/sprite_lookup.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_model_compact.h"
#include "game/sprites/sprite_model_convert.h"
#include "game/sprites/sprite_package_table.h"
#include "game/sprites/sprite_vertex_buffers.h"
#include "game/sprites/sprite_vertex_format.h"

namespace korvend::sprites {

std::span<const GuestFunctionDef> SpriteGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      // The package table.
      GUEST_FUNCTION_AT(0x821EB1B0, InitSpritePackageTable),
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
      GUEST_FUNCTION_AT(0x821E6050, SpriteResetQueue),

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
  };
  return functions;
}

std::span<GuestGlobalBase* const> SpriteGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gSpritePackageHeader,
      &gSpritePackageSlots,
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
  };
  return globals;
}

}  // namespace korvend::sprites
