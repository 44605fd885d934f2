#pragma once
// The game clock, task 38: the rate of game time per update step that game
// routines read. A new rate is a request that the task applies at its next
// update, so that every task after it sees one rate within a pass.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::tasks {

inline constexpr uint32_t kGameClockTaskId = 38;
inline constexpr int32_t kGameClockTaskGroup = 1;

struct GameClock {
  be_u32 reserved_0;
  be_f32 accumulator;  // the rate summed over every update step since the init
  be_f32 rate;
  be_f32 requested_rate;
  be_i32 step_units;  // whole units the accumulator gained in the last step
};
KORVEND_RECORD_SIZE(GameClock, 20);
KORVEND_FIELD_AT(GameClock, rate, 8);
KORVEND_FIELD_AT(GameClock, step_units, 16);

extern GuestGlobal<GameClock> gGameClock;

// Creates task 38 (group 1, no work area, runs while paused); its init is
// left to the first update pass.
void CreateGameClockTask();
void SetGameClockRate(float rate);
float GetGameClockRate();

// The task's handlers; the work pointer is 0.
void InitGameClock(uint32_t work);
void UpdateGameClock(uint32_t work);

}  // namespace korvend::tasks
