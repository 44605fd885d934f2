#include "game/objectives/guest_lists.h"

#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_slot_task.h"

namespace korvend::objectives {

std::span<const GuestFunctionDef> ObjectivesGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x821C9110, CreateObjectiveSlotTask),
      GUEST_FUNCTION(InitObjectiveSlotTask),
      GUEST_FUNCTION(UpdateObjectiveSlotTask),
      GUEST_FUNCTION(ExitObjectiveSlotTask),
      GUEST_FUNCTION(DrawObjectiveSlotTask),
  };
  return functions;
}

std::span<GuestGlobalBase* const> ObjectivesGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kMarkerLayer,        &kMarkerAltNode,     &kMarkerNode,       &kMarkerStartPair,
      &kMarkerQueuedPair,   &kMarkerTopGradePair, &kMarkerClearedPair, &kMarkerFailedPair,
  };
  return globals;
}

}  // namespace korvend::objectives
