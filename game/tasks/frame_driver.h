#pragma once
// The task passes: once per frame one normal update pass plus up to four
// catch-up passes, and in the draw half one draw pass. Handlers may use the
// task API but must not start a pass or destroy all tasks.

#include <cstdint>

namespace korvend::tasks {

inline constexpr int32_t kMaxCatchUpPasses = 4;

// The frame's update passes, then the reset of the per-task times.
void RunFrameTasks();
// One update pass: removal of killed tasks, pending inits, then the always
// and update handlers under the pause, stop and hold rules.
void RunTaskPass();
// Every live, awake, initialised task that is not held draws; pause and stop
// do not apply.
void RunTaskDrawPass();
void RunDrawTasksForward();
// Removes every task, the root included; InitTaskManager must run again
// before the next creation.
void DestroyAllTasks();

// The low byte of value becomes the hold byte.
void SetTaskHold(uint32_t value);
// 1 once a frame of passes completed.
uint32_t GetTaskFrameRan();
// 0 during the frame's first update pass, 1 during the second, ...
int32_t GetTaskPassIndex();
// 1 while the frame's catch-up passes run, 0 in its last pass.
uint32_t IsCatchUpPass();

}  // namespace korvend::tasks
