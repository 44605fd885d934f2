#pragma once
// What the task API and the passes share: the state and the handler calls.

#include "game/tasks/task_manager.h"
#include "game/tasks/task_record.h"
#include "generated/default/guest_call.h"

#include <cstdint>

namespace korvend::tasks {

inline TaskManagerState& TaskState() { return *gTaskManager; }

inline void CallTaskHandler(uint32_t handler, uint32_t work) {
  if (handler != 0) CallGuest<void>(handler, work);
}

inline bool InitHasRun(const TaskRecord& record) { return (record.flags & kTaskInitPending) == 0; }

// Runs a pending init and counts it as run.
inline void RunPendingInit(TaskRecord& record) {
  CallTaskHandler(record.init_handler, record.work_area);
  record.flags &= ~uint32_t{kTaskInitPending};
  --TaskState().pending_init_count;
}

// A removal: the exit handler when the init has run, then UnlinkTask.
inline void ExitAndUnlinkTask(TaskPtr record) {
  if (InitHasRun(*record)) CallTaskHandler(record->exit_handler, record->work_area);
  UnlinkTask(record);
}

}  // namespace korvend::tasks
