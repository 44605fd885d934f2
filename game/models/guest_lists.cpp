/*
 * Lists the model code's guest-callable functions and its image globals, so that both can be
 * registered with the title image. Each table is a function-local static, built on the first call
 * and handed out as a span, so the view stays valid for the rest of the program. The tables hold
 * only references to things defined in other files, and a new guest function or global of this
 * module has to be added here by hand.
 */
#include "game/models/guest_lists.h"

#include "game/models/image_constants_models.h"
#include "game/models/image_constants_models_draw.h"
#include "game/models/model_accessors.h"
#include "game/models/model_node_draw.h"
#include "game/models/model_package_data.h"
#include "game/models/model_package_relocation.h"
#include "game/models/model_registry.h"
#include "game/models/model_registry_draw.h"
#include "game/models/shader_param_records.h"
#include "game/models/sprite_anim_table.h"
#include "game/models/sprite_batch_data.h"

namespace korvend::models {

// Entries with an explicit address are tied to that guest address, while the others name just the
// function. DrawModelNodeSprite has to be reachable by guest address because StartPart stores
// GuestAddressOf of it in each part it starts.
std::span<const GuestFunctionDef> ModelsGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x821F7F50, CreateModelRegistryTask),
      GUEST_FUNCTION_AT(0x821F4780, IsModelPlaying),
      GUEST_FUNCTION_AT(0x821F4630, GetModelBoundingSphere),
      GUEST_FUNCTION_AT(0x821F4A08, GetModelMatrix),
      GUEST_FUNCTION_AT(0x821F47D0, GetModelEntryTime),
      GUEST_FUNCTION_AT(0x824FBAE0, InitModelPackageRequest),
      GUEST_FUNCTION_AT(0x82501430, ReleaseModelPackageRequest),
      GUEST_FUNCTION_AT(0x824FBB18, InitSpriteAnimTableRequest),
      GUEST_FUNCTION_AT(0x82501440, ReleaseSpriteAnimTableRequest),
      GUEST_FUNCTION(ModelRegistryInit),
      GUEST_FUNCTION(ModelRegistryUpdate),
      GUEST_FUNCTION(ModelRegistryExit),
      GUEST_FUNCTION(ModelRegistryDraw),
      GUEST_FUNCTION(DrawModelNodeSprite),
      GUEST_FUNCTION(DrawModelNodeSpriteList),
      GUEST_FUNCTION(DrawModelNodeSpriteRandom),
      GUEST_FUNCTION(DrawModelNodeSpriteParams),
      GUEST_FUNCTION(DrawModelNodeSpriteFrame),
      GUEST_FUNCTION(DrawPartSprite),
      GUEST_FUNCTION(ApplyShaderParamRecord),
      GUEST_FUNCTION(RestoreShaderParamRecord),
      GUEST_FUNCTION(SpriteAnimTableLoaded),
  };
  return functions;
}

// The common base pointer lets constants, pinned buffers and address words of different types
// share one table. An ImageAddressWords entry reads its targets' addresses when its initial value
// is written, so list the target along with the word, as with kModelClassTables and the two bank
// tables.
std::span<GuestGlobalBase* const> ModelsGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gModelPackageRequest,
      &gModelPackageLoaded,
      &gModelRegistryPointer,
      &gModelRegistrySkipOnce,
      &gModelSpecialDrawByte,
      &gModelRegistryGlobals,
      &gModelBoundsCorners,
      &gModelSphereBuffer,
      &kModelPackageFileName,
      &kModelPackageFileNameWord,
      &kStageModelBanks,
      &kStageModelPlacements,
      &kStageModelPlacementsWord,
      &kModelClassTableBank1,
      &kModelClassTableBank2,
      &kModelClassTables,
      &kModelStartAtEnd,
      &kModelStartTolerance,
      &kModelPlacementDefault,
      &kModelBoundsStartMax,
      &kModelBoundsStartMin,
      &kModelBoundsFactor,
      &kModelTimeStep,
      &kModelEndEpsilon,
      &kModelFrameFactor,
      &kModelPulseStep,
      &kModelPulseAngle,
      &kModelPulseAmplitude,
      &kModelColourScale,
      &kModelColourScaleInverse,
      &kModelEntryPoolTag,
      &kModelPartPoolTag,
      &kModelBankTag,
      &gSpriteAnimTable,
      &kModelFrameNameFormat,
      &kModelNeutralDrawValue,
      &kModelDrawValueTolerance,
      &kShaderParamDefault,
      &kModelAngleEpsilon,
      &kModelFadeOffset,
      &kSpriteAnimFileName,
      &kSpriteAnimFileNameWord,
      &kSpriteAnimOutputBScale,
  };
  return globals;
}

}  // namespace korvend::models
