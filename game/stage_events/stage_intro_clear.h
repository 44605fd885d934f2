#pragma once
// The intro (mode 0) and the stage clear (mode 3) of task 46: scene-layer
// sequences by the player's type, kept anchored at the player each frame.

#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::stage_events {

struct StageEventStatus;

// 1 once the intro is over (at once in front-end mode 3), else 0.
uint32_t RunStageIntro(GuestPtr<StageEventStatus> status);
// 1 once the stage-clear sequence is over, else 0.
uint32_t RunStageClear(GuestPtr<StageEventStatus> status);
// Hands the scene layer a matrix at the player's position, turned about Y
// by the second component of the player's vector B.
void SetStageAnchorMatrix();

}  // namespace korvend::stage_events
