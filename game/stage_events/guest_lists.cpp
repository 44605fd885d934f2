#include "game/stage_events/guest_lists.h"

#include "game/stage_events/stage_event_accessors.h"
#include "game/stage_events/stage_event_status.h"

namespace korvend::stage_events {

std::span<const GuestFunctionDef> StageEventsGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x821F1C50, ClearStageEventWords),
      GUEST_FUNCTION_AT(0x821EED90, ResetStageEventStatus),
      GUEST_FUNCTION_AT(0x821EEF88, GetStageEventWordB),
      GUEST_FUNCTION_AT(0x821EEE88, IsStageEventFlagB),
      GUEST_FUNCTION_AT(0x821EF150, RequestStageModelPackage),
      GUEST_FUNCTION_AT(0x821EF1A0, IsStageModelPackagePending),
  };
  return functions;
}

std::span<GuestGlobalBase* const> StageEventsGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gStageEventStatus,
      &gBufferUsageCounters,
  };
  return globals;
}

}  // namespace korvend::stage_events
