#pragma once
// The task API: creating, configuring, finding, sleeping, killing and
// restarting tasks. The cooperative task manager runs on the game's main
// thread only and takes no locks; handlers may call all of this, also on
// their own task. The passes that run the handlers are in frame_driver.h.
//
// Every operation that takes a record accepts a null one and then does
// nothing (returning 0 where it has a result), so a registration may hand a
// creator's result on unchecked.

#include "game/tasks/task_record.h"

#include <cstdint>

namespace korvend::tasks {

// Start-up: clears the whole state and makes record 0 the root, which heads
// the list in group 0, runs while paused and has only the two handlers given.
void InitTaskManager(uint32_t root_update, uint32_t root_draw);

// Creation. A listed task with the same key is removed first (its exit
// handler runs when its init has run). The new task is listed at the end of
// its group and becomes the last child of the current task. 0 when no record
// is free, the work area cannot be allocated or the group is outside 0..15.
// A work size <= 0 gives a task without an area.
TaskPtr CreateTaskCore(uint32_t key1, uint32_t key2, int32_t work_size, int32_t group);
TaskPtr CreateTask(uint32_t id, int32_t work_size, int32_t group);
TaskPtr CreateTaggedTask(uint32_t tag, int32_t work_size, int32_t group);

// The shared empty handler for the slots a task does not use.
void NullTaskHandler(uint32_t work);

// Configuration. Handlers are guest code addresses.
uint32_t SetTaskHandlers(TaskPtr record, uint32_t init, uint32_t update, uint32_t exit, uint32_t draw);
// Returns the previous always handler (0 for a record not in use).
uint32_t SetTaskAlwaysHandler(TaskPtr record, uint32_t handler);
// Options bit 0 sets kTaskOption, bit 1 kTaskHeld.
void SetTaskOptions(TaskPtr record, uint32_t options);
void SetTaskRunsWhilePaused(TaskPtr record, uint32_t on);
// Only for a task without an area of its own; the manager never frees it.
uint32_t AttachTaskWorkArea(TaskPtr record, uint32_t area);
uint32_t GetTaskWorkArea(TaskPtr record);
// Runs the init handler at once, whatever the flags say; the current task
// stays as it is.
void RunTaskInitNow(TaskPtr record);
// Exit handler, then init handler; the flags stay as they are.
void RestartTask(TaskPtr record);

// Killing only marks; a pass removes the task when it reaches it.
uint32_t KillTask(TaskPtr record);
uint32_t KillCurrentTask();
// Marks every descendant (of the current task for a null record), each
// child's own descendants before the child; returns how many were marked.
int32_t KillChildTasks(TaskPtr record);
int32_t KillChildTasksRecursive(TaskPtr record);

// passes <= 0 sleeps until woken.
uint32_t SleepTask(TaskPtr record, int32_t passes);
uint32_t WakeTask(TaskPtr record);

// Queries walk the list from the head and take the first match. Tag queries
// compare key word 2 only.
TaskPtr FindTaskById(uint32_t id);
TaskPtr FindLiveTask(uint32_t id);  // in use or init pending; killed ones too
uint32_t FindTaskWorkArea(uint32_t id);
TaskPtr FindTaskByTagAnyState(uint32_t tag);
TaskPtr FindTaskByTag(uint32_t tag);  // in use or init pending; killed ones too
uint32_t IsTaskAlive(uint32_t id);    // not killed, in use or init pending
uint32_t IsTaggedTaskAlive(uint32_t tag);
uint32_t IsFirstChildAlive(TaskPtr record);  // of the current task for a null record

// Takes the record out of the list, its group and its parent, orphans its
// children and frees its area when the manager owns it.
void UnlinkTask(TaskPtr record);

}  // namespace korvend::tasks
