/*
 * Gathers the functions and globals of the stage events into two fixed tables and returns each as
 * a span, for registration by the caller. Entries made with GUEST_FUNCTION_AT carry an explicit
 * address, those made with GUEST_FUNCTION only the function.
 */
#include "game/stage_events/guest_lists.h"

#include "game/stage_events/event_transition.h"
#include "game/stage_events/image_constants_event_script.h"
#include "game/stage_events/image_constants_stage_events.h"
#include "game/stage_events/scene_layer_wait_task.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_event_table.h"
#include "game/stage_events/stage_event_task.h"

namespace korvend::stage_events {

std::span<const GuestFunctionDef> StageEventsGuestFunctions() {
  // Static, because the returned span only points at the array and must stay valid after the call.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x821F1C50, ClearStageEventWords),
      GUEST_FUNCTION_AT(0x821EED90, ResetStageEventStatus),
      GUEST_FUNCTION_AT(0x821EEF88, GetStageEventWordB),
      GUEST_FUNCTION_AT(0x821EEE88, IsStageEventFlagB),
      GUEST_FUNCTION_AT(0x821EF150, RequestStageModelPackage),
      GUEST_FUNCTION_AT(0x821EF1A0, IsStageModelPackagePending),
      GUEST_FUNCTION_AT(0x821F1BC8, CreateStageEventTask),
      GUEST_FUNCTION_AT(0x821EEEA8, FindStageEventIndex),
      GUEST_FUNCTION_AT(0x821EEF10, FindStageEventRow),
      GUEST_FUNCTION(StageEventInit),
      GUEST_FUNCTION(StageEventUpdate),
      GUEST_FUNCTION(StageEventExit),
      GUEST_FUNCTION_AT(0x821F0D70, ApplyTransitionMenuResult),
      GUEST_FUNCTION_AT(0x821B7EE8, CreateSceneLayerWaitTask),
      GUEST_FUNCTION(InitSceneLayerWaitTask),
      GUEST_FUNCTION(SceneLayerWaitUpdate),
  };
  return functions;
}

// The entries are pointers to the global objects themselves, so the table owns nothing and those
// objects must outlive its use. A new threshold constant needs a line of its own here: the evenly
// spaced thresholds form one array under a single entry, while the eight shared ones are listed
// one by one.
std::span<GuestGlobalBase* const> StageEventsGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gStageEventStatus,
      &gBufferUsageCounters,
      &StageEventTable,
      &StageMusicTable,
      &AlternateStageMusicTable,
      &kDefaultMusicVolume,
      &kStatusMusicVolume,
      &kStep11MusicVolume,
      &kEndingLeadInDelay,
      &kEndingLeadInSpeed,
      &kEndingClosingSpeed,
      &kEndingMusicFadeTime,
      &kEndingFadeMinimumEndTime,
      &kAnchorFill,
      &kScriptProgressThresholds,
      &kScriptSharedThreshold1,
      &kScriptSharedThreshold2,
      &kScriptSharedThreshold3,
      &kScriptSharedThreshold4,
      &kScriptSharedThreshold5,
      &kScriptSharedThreshold6,
      &kScriptSharedThreshold7,
      &kScriptSharedThreshold8,
      &kSceneLayerWaitDuration,
  };
  return globals;
}

}  // namespace korvend::stage_events
