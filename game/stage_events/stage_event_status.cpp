/*
 * Defines the two adjacent global records at their pinned addresses and the functions that clear
 * them.
 */
#include "game/stage_events/stage_event_status.h"

#include <cstring>

namespace korvend::stage_events {

GuestGlobal<StageEventStatus> gStageEventStatus{"StageEventStatus", PinnedAt{kStageEventStatusAddress}};
GuestGlobal<BufferUsageCounters> gBufferUsageCounters{"BufferUsageCounters", PinnedAt{kBufferUsageCountersAddress}};

void ResetStageEventStatus() {
  std::memset(static_cast<void*>(gStageEventStatus.get()), 0, sizeof(StageEventStatus));
  // These two must come after the memset, which would otherwise leave them 0 instead of "none".
  gStageEventStatus->recorded_level = -1;
  gStageEventStatus->result_sprite_type = -1;
}

void ClearStageEventWords() { *gBufferUsageCounters = {}; }

}  // namespace korvend::stage_events
