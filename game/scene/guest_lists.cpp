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

namespace korvend::scene {

std::span<const GuestFunctionDef> SceneGuestFunctions() {
  static const GuestFunctionDef functions[] = {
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
  };
  return functions;
}

std::span<GuestGlobalBase* const> SceneGuestGlobals() {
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
  };
  return globals;
}

}  // namespace korvend::scene
