#include "game/stage_events/choice_markers.h"

namespace korvend::stage_events {

void CreateChoiceMarkers(GuestPtr<StageEventStatus>) {}
uint32_t AnimateChoiceMarkers(GuestPtr<StageEventStatus>) { return 1; }
void AnimateOutcomeMarker(GuestPtr<StageEventStatus>, int32_t) {}

}  // namespace korvend::stage_events
