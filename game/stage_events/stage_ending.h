#pragma once
// Mode 6 of task 46: the stage's ending. A lead-in animation, the result
// screen, the award bits, one of three ending sequences by the end result
// and the player's type, a closing animation and the music's fade.

#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::stage_events {

struct StageEventStatus;

// 1 once the sequence is over or the step has nothing to do, else 0.
uint32_t RunStageEnding(GuestPtr<StageEventStatus> status);

}  // namespace korvend::stage_events
