#pragma once
// Tests of the stage events' readers put the status record in the state
// they need through these.

#include "game/stage_events/stage_event_status.h"

#include <cstdint>

namespace korvend::stage_events::test {

inline void SetStatusFlag(uint32_t bit, uint32_t on) {
  StageEventStatus& s = *gStageEventStatus;
  s.flags = on != 0u ? (s.flags | bit) : (s.flags & ~bit);
}

// A stage in play as the running program has it once its intro is over: the
// running mode with the intro elapsed, nothing else set.
inline void PlayStageRunning() {
  ResetStageEventStatus();
  gStageEventStatus->mode = StageEventMode::Running;
  SetStatusFlag(StageEventFlag::IntroElapsed, 1);
}

// The detour flag together with a running transition, which it needs to read.
inline void SetDetourAhead(uint32_t on) {
  SetStatusFlag(StageEventFlag::DetourAhead, on);
  gStageEventStatus->transition_step = on != 0u ? 1 : 0;
}

}  // namespace korvend::stage_events::test
