#pragma once
// The stage event script, run at the end of every update of task 46: the
// four intro messages the intro arms, then the current stage's list of
// timed overlay messages, each started once the player's progress passes
// its threshold or the message before it has finished.

#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::stage_events {

struct StageEventStatus;

void RunStageEventScript(GuestPtr<StageEventStatus> status);
// Each starts an overlay message and keeps the id that plays, or -1 when the
// start was refused; the start's result is answered.
uint32_t StartStageOverlay(GuestPtr<StageEventStatus> status, int32_t id);
uint32_t StartStageOverlayRandomA(GuestPtr<StageEventStatus> status, int32_t a, int32_t b);
uint32_t StartStageOverlayRandomC(GuestPtr<StageEventStatus> status, int32_t a, int32_t b, int32_t c, int32_t d);

}  // namespace korvend::stage_events
