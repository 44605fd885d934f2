#include "game/stage_events/ready_banner_show.h"

namespace korvend::stage_events {

uint32_t RunStageReady(GuestPtr<StageEventStatus>) { return 1; }
void RunStageEventBanner(GuestPtr<StageEventStatus>) {}
void RunStageEventResultShow(GuestPtr<StageEventStatus>) {}

}  // namespace korvend::stage_events
