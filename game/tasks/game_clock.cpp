/*
 * Turns a fractional rate into whole steps: each update adds the rate to an accumulator and
 * publishes the whole units gained as step_units. The clock is a task that also runs while paused.
 */
#include "game/tasks/game_clock.h"

#include "game/core/float_truncation.h"
#include "game/tasks/image_constants_timer.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

namespace korvend::tasks {

GuestGlobal<GameClock> gGameClock{"GameClock"};

void CreateGameClockTask() {
  TaskPtr record = CreateTask(kGameClockTaskId, 0, kGameClockTaskGroup);
  SetTaskHandlers(record, GuestAddressOf<&InitGameClock>(), GuestAddressOf<&UpdateGameClock>(),
                  GuestAddressOf<&NullTaskHandler>(), GuestAddressOf<&NullTaskHandler>());
  SetTaskRunsWhilePaused(record, 1);
}

// Takes effect at the next update, and GetGameClockRate gives the old rate until then.
// InitGameClock overwrites a request made before it runs.
void SetGameClockRate(float rate) { gGameClock->requested_rate = rate; }

float GetGameClockRate() { return gGameClock->rate; }

void InitGameClock(uint32_t /*work*/) {
  GameClock& clock = *gGameClock;
  clock.reserved_0 = 0;
  clock.accumulator = 0.0f;
  clock.step_units = 0;
  clock.rate = *kDefaultGameClockRate;
  clock.requested_rate = *kDefaultGameClockRate;
}

void UpdateGameClock(uint32_t /*work*/) {
  GameClock& clock = *gGameClock;
  float requested = clock.requested_rate;
  float rate = clock.rate;
  if (!(requested == rate)) rate = clock.rate = requested;  // NaN on either side counts as a change
  // Subtracting truncated totals carries the fraction over: from 0 at a rate of 0.75, the totals
  // 0.75, 1.5, 2.25 and 3.0 give 0, 1, 1 and 1 units.
  float old = clock.accumulator;
  float now = old + rate;
  clock.accumulator = now;
  // Wraps rather than overflows when one side saturates.
  clock.step_units = static_cast<int32_t>(static_cast<uint32_t>(core::TruncateSaturating<int32_t>(now)) -
                                          static_cast<uint32_t>(core::TruncateSaturating<int32_t>(old)));
}

}  // namespace korvend::tasks
