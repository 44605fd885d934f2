/*
 * Supplies two tables, one of guest functions and one of guest globals, for the shadow slot bank
 * and the SDCL task. Both arrays are static, so the returned spans stay valid after the call and
 * every call gives the same entries.
 */
#include "game/score/shadow_guest_lists.h"

#include "game/score/image_constants_shadows.h"
#include "game/score/sdcl_task.h"
#include "game/score/shadow_receivers.h"
#include "game/score/shadow_slot_bank.h"
#include "game/score/slot_bank_operations.h"

namespace korvend::score {

std::span<const GuestFunctionDef> ShadowGuestFunctions() {
  // Seven entries carry a fixed guest address. The last three have none: DeleteSlotBankObject is
  // reached through the bank's class table, and the two SDCL functions through the handlers set in
  // CreateSdclTask.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x8222EC78, GetSlotBankMode),
      GUEST_FUNCTION_AT(0x8222EDF0, SetSlotBankLevel),
      GUEST_FUNCTION_AT(0x8222EE00, SetSlotLightEntry),
      GUEST_FUNCTION_AT(0x8222F358, RefreshSlotBank),
      GUEST_FUNCTION_AT(0x8222F390, PopSlotBankRequest),
      GUEST_FUNCTION_AT(0x8222F450, SetSlotBankSlotValues),
      GUEST_FUNCTION_AT(0x8222F490, UpdateSlotFrameLights),
      GUEST_FUNCTION(DeleteSlotBankObject),
      GUEST_FUNCTION(InitSdclTask),
      GUEST_FUNCTION(UpdateSdclTask),
  };
  return functions;
}

std::span<GuestGlobalBase* const> ShadowGuestGlobals() {
  // The list mixes words that change at run time, such as gSlotBankPointer and gSdclState, with
  // constants that the shadow code reads.
  static GuestGlobalBase* const globals[] = {
      &gSlotBankPointer,
      &kSlotBankClass,
      &gSdclState,
      &gSdclCandidate,
      &gSdclSecondCandidate,
      &kShadowUnit,
      &kShadowZero,
      &kShadowHalf,
      &kSlotProjectionScale,
      &kSlotLightDistance,
      &kSlotPolygonOffsetFactor,
      &kSlotPolygonOffsetUnits,
      &kReceiverPlaneHeight,
      &kReceiverPlaneEpsilon,
      &kSoftShadowBlurScale,
      &kSlotChoiceStart,
      &kLightDirectionAddend,
      &kSdclHalfSize,
      &kSdclScale,
      &kSdclUpZ,
      &kPlaneVertexText,
      &kBlurVertexText,
      &kPlaneFragmentText,
      &kBlurFragmentText,
  };
  return globals;
}

}  // namespace korvend::score
