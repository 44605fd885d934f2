/*
 * Creates and unlinks task records in a fixed pool, keeping three structures in step: the doubly
 * linked list ordered by group, the tail pointer of each group, and the parent and sibling links.
 * InitTaskManager must run first, because insertion relies on a root at the head. A new task is
 * linked with its init pending and waits for a pass to run it. UnlinkTask undoes all the links and
 * frees the record by zeroing its flags.
 */
#include "game/tasks/task_manager.h"

#include "game/memory/memory_hooks.h"
#include "game/tasks/image_constants_tasks.h"
#include "game/tasks/task_calls.h"
#include "game/ui/game_memory.h"
#include "platform/crt/memory_functions.h"
#include "platform/runtime/logging.h"

namespace korvend::tasks {

GuestGlobal<TaskManagerState> gTaskManager{"TaskManagerState"};

namespace {

constexpr uint32_t kRootFlags = kTaskRoot | kTaskOption | kTaskRunsWhilePaused | kTaskInUse;

TaskPtr PtrTo(TaskRecord& record) { return GuestPtrTo(&record); }

// Creation needs the root at the head of the list: before InitTaskManager,
// and after DestroyAllTasks freed it, the first free record would be the
// head itself and the list would close on itself.
bool RootIsListed(const TaskManagerState& state) {
  return state.list_head && (state.list_head->flags & kTaskRoot) != 0;
}

// The older task with the key goes at once, whatever its state.
void RemoveTaskWithKey(uint32_t key1, uint32_t key2) {
  // The killed flag is set before the exit handler runs, so liveness queries made from that
  // handler already report the task as dead. Returning after the first match is enough, as each
  // creation removes the previous holder of its key.
  for (TaskPtr r = TaskState().list_head; r; r = r->next) {
    if (r->key1 != key1 || r->key2 != key2) continue;
    r->flags |= kTaskKilled;
    if (InitHasRun(*r)) CallTaskHandler(r->exit_handler, r->work_area);
    r->exit_handler = 0;
    UnlinkTask(r);
    return;
  }
}

TaskRecord* FindFreeRecord() {
  for (TaskRecord& record : TaskState().records) {
    if (record.flags == 0u) return &record;
  }
  return nullptr;
}

// Suppose only the root and a group 3 task A are listed: tails 0 to 2 are the root, 3 to 15 are A.
// A group 1 task goes between them and takes over tails 1 and 2; tail 3 differs from the old tail
// and keeps pointing to A.
void InsertAtEndOfGroup(TaskRecord& record, int32_t group) {
  TaskManagerState& state = TaskState();
  TaskPtr self = PtrTo(record);
  TaskPtr tail = state.group_tails[group];
  record.previous = tail;
  record.next = tail->next;
  tail->next = self;
  if (record.next) record.next->previous = self;
  for (int32_t j = group; j < kTaskGroupCount; ++j) {
    if (state.group_tails[j] == tail) state.group_tails[j] = self;
  }
}

void AppendChild(TaskRecord& record, TaskPtr parent) {
  TaskPtr self = PtrTo(record);
  record.parent = parent;
  record.previous_sibling = parent->last_child;
  if (parent->last_child) {
    parent->last_child->next_sibling = self;
  } else {
    parent->first_child = self;
  }
  parent->last_child = self;
}

// The current task, unless the same-key removal just freed it (its record may
// be the one the new task takes): a removed task has no children.
TaskPtr ParentForNewTask() {
  TaskPtr current = TaskState().current;
  return current && current->flags != 0u ? current : TaskPtr{};
}

}  // namespace

void InitTaskManager(uint32_t root_update, uint32_t root_draw) {
  TaskManagerState& state = TaskState();
  state = TaskManagerState{};
  TaskRecord& root = state.records[0];
  TaskPtr root_ptr = PtrTo(root);
  root.flags = kRootFlags;
  root.root_marker = 1;
  root.update_handler = root_update;
  root.draw_handler = root_draw;
  // Pointing the root's previous at itself lets UnlinkTask write through previous without a null
  // test.
  root.previous = root_ptr;
  state.list_head = root_ptr;
  // With every tail at the root, the first task of whatever group is inserted directly behind it.
  for (TaskPtr& tail : state.group_tails) tail = root_ptr;
  state.live_count = 1;
}

TaskPtr CreateTaskCore(uint32_t key1, uint32_t key2, int32_t work_size, int32_t group) {
  TaskManagerState& state = TaskState();
  if (group < 0 || group >= kTaskGroupCount) {
    VELA_LOG("tasks", spdlog::level::err, "task ({}, 0x{:08X}) not created: group {} is outside 0..15", key1, key2,
             group);
    return {};
  }
  if (!RootIsListed(state)) {
    VELA_LOG("tasks", spdlog::level::err, "task ({}, 0x{:08X}) not created: the task manager has no root", key1,
             key2);
    return {};
  }
  // The root's keys are both zero, so letting this pair through would make RemoveTaskWithKey
  // unlink the root.
  if (key1 == 0 && key2 == 0) {
    VELA_LOG("tasks", spdlog::level::err, "task (0, 0) not created: that is the root's key");
    return {};
  }
  // Removal comes before the search for a free record, so replacing a task works even with a full
  // pool. It also means the old task is gone even when creation then fails.
  RemoveTaskWithKey(key1, key2);
  TaskPtr parent = ParentForNewTask();
  TaskRecord* record = FindFreeRecord();
  if (record == nullptr) {
    VELA_LOG("tasks", spdlog::level::warn, "task ({}, 0x{:08X}) not created: all {} task records are in use", key1,
             key2, kTaskRecordCount);
    return {};
  }
  *record = TaskRecord{};
  if (work_size > 0) {
    uint32_t area = ui::AllocGameMemory(work_size, kTaskWorkAreaOwnerTag.address());
    if (area == 0) {
      VELA_LOG("tasks", spdlog::level::warn, "task ({}, 0x{:08X}) not created: no work area of {} bytes", key1, key2,
               work_size);
      // The record's flags are still 0 and nothing is linked or counted yet, so it simply remains
      // free.
      return {};
    }
    crt::memset(area, 0, static_cast<uint32_t>(work_size));
    record->work_area = area;
    record->work_size = work_size;
  }
  ++state.pending_init_count;
  record->group = group;
  record->flags = kTaskInUse | kTaskInitPending;
  record->key1 = key1;
  record->key2 = key2;
  InsertAtEndOfGroup(*record, group);
  if (parent) AppendChild(*record, parent);
  ++state.live_count;
  return PtrTo(*record);
}

TaskPtr CreateTask(uint32_t id, int32_t work_size, int32_t group) { return CreateTaskCore(id, id, work_size, group); }

TaskPtr CreateTaggedTask(uint32_t tag, int32_t work_size, int32_t group) {
  TaskPtr record = CreateTaskCore(kTaggedTaskKey, tag, work_size, group);
  if (record) record->flags |= kTaskTagged;
  return record;
}

void NullTaskHandler(uint32_t /*work*/) {}

void UnlinkTask(TaskPtr record) {
  if (!record) return;
  TaskManagerState& state = TaskState();
  TaskPtr previous = record->previous;
  previous->next = record->next;
  if (record->next) record->next->previous = previous;
  // Only areas the manager allocated have a positive size; attached ones are left to their owner.
  if (record->work_area != 0u && record->work_size > 0) core::FreeGameMemory(record->work_area);
  record->work_area = 0;
  record->work_size = 0;
  record->flags = 0;
  // Tails below the record's group can't point to it, so the scan starts there. Falling back to
  // the previous record keeps each tail on the nearest lower group, or on the root.
  for (int32_t j = record->group; j < kTaskGroupCount; ++j) {
    if (state.group_tails[j] == record) state.group_tails[j] = previous;
  }
  if (record->previous_sibling) record->previous_sibling->next_sibling = record->next_sibling;
  if (record->next_sibling) record->next_sibling->previous_sibling = record->previous_sibling;
  if (TaskPtr parent = record->parent) {
    if (parent->first_child == record) parent->first_child = record->next_sibling;
    if (parent->last_child == record) parent->last_child = record->previous_sibling;
  }
  // Orphaned children stay listed and keep running; clearing parent stops their later removal from
  // writing into a record that may have been reused.
  for (TaskPtr child = record->first_child; child; child = child->next_sibling) child->parent = TaskPtr{};
  --state.live_count;
}

}  // namespace korvend::tasks
