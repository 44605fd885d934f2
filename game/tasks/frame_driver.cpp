/*
 * Runs a frame's update passes, the late ones first with catch_up set, then a final one with it
 * clear that happens even when nothing is late.
 */
#include "game/tasks/frame_driver.h"

#include "game/tasks/frame_timer.h"
#include "game/tasks/image_constants_tasks.h"
#include "game/tasks/task_calls.h"

#include <algorithm>

namespace korvend::tasks {

void RunFrameTasks() {
  TaskManagerState& state = TaskState();
  state.pass_index = 0;
  // A count of 7 is cut to 4, which makes five passes with the final one.
  int32_t catch_up = std::min(GetFrameCatchUpCount(), kMaxCatchUpPasses);
  state.catch_up = 1;
  for (int32_t i = 0; i < catch_up; ++i) RunTaskPass();
  state.catch_up = 0;
  RunTaskPass();
  float reset = kTaskTimeResetValue->get();
  for (TaskPtr r = state.list_head; r; r = r->next) {
    r->update_time_us = reset;
    r->draw_time_us = reset;
  }
  state.frame_ran = 1;
}

// The cast drops higher bits, so 256 stores 0.
void SetTaskHold(uint32_t value) { TaskState().hold = static_cast<uint8_t>(value); }

uint32_t GetTaskFrameRan() { return TaskState().frame_ran; }

int32_t GetTaskPassIndex() { return TaskState().pass_index; }

uint32_t IsCatchUpPass() { return TaskState().catch_up; }

}  // namespace korvend::tasks
