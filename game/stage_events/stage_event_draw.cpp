#include "game/stage_events/stage_event_draw.h"

namespace korvend::stage_events {

void StageEventDraw(GuestPtr<StageEventStatus>) {}

}  // namespace korvend::stage_events
