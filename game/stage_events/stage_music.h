#pragma once
// Task 46's music step, run every update: the stage's track in the first
// update, the next stage's when play moves on, and the music volume.

#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::stage_events {

struct StageEventStatus;

// Word `stage` of the status record's music table; -1 for a stage outside
// the table.
int32_t StageMusicTrack(const StageEventStatus& status, int32_t stage);
void UpdateStageMusic(GuestPtr<StageEventStatus> status);

}  // namespace korvend::stage_events
