/*
 * Builds the two lists through which the presentations' draw handler and constants are handed over
 * for registration. Each function returns a view of its own fixed array and copies nothing.
 */
#include "game/stage_events/stage_event_show_lists.h"

#include "game/stage_events/image_constants_stage_event_show.h"
#include "game/stage_events/stage_event_draw.h"

namespace korvend::stage_events {

std::span<const GuestFunctionDef> StageEventShowGuestFunctions() {
  // The array must be static: the span only points at it and would dangle once the function
  // returned.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(StageEventDraw),
  };
  return functions;
}

std::span<GuestGlobalBase* const> StageEventShowGuestGlobals() {
  // Holds pointers to the globals themselves, so whoever walks the list works on the real objects.
  static GuestGlobalBase* const globals[] = {
      &kStagePresentationSpeed,  &kStageReadyDuration,    &kBannerFixedNodes,        &kBannerStageNodeTexts,
      &BannerStageNodeTable,     &kBranchPromptCountdown, &kBranchPromptAnswerDelay, &kButtonHighlightLabels,
      &kButtonPlainLabels,       &kButtonChosenLabels,    &kButtonAutoOtherLabels,   &kButtonInteractiveOtherLabels,
      &kMarkerCursorNodes,       &kMarkerOutcomeNodesA,   &kMarkerOutcomeNodesB,     &kMarkerLeaderNode,
      &kMarkerFrameNodes,        &kMarkerSetA,            &kMarkerSetB,              &kMarkerLeaderLabel,
      &kMarkerChosenLabels,      &kMarkerEndLabels,
  };
  return globals;
}

}  // namespace korvend::stage_events
