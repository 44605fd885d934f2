/*
 * Looks tasks up by walking the list from its head, so cost grows with the number of listed tasks.
 * The liveness queries filter that first match by its flags and do not search on for another.
 */
#include "game/tasks/task_calls.h"
#include "game/tasks/task_manager.h"

namespace korvend::tasks {
namespace {

// Listed: in use or init pending; killed ones too until they are removed.
bool IsListedLive(TaskPtr record) { return record && (record->flags & (kTaskInUse | kTaskInitPending)) != 0; }
bool IsAlive(TaskPtr record) { return IsListedLive(record) && (record->flags & kTaskKilled) == 0; }

}  // namespace

TaskPtr FindTaskById(uint32_t id) {
  for (TaskPtr r = TaskState().list_head; r; r = r->next) {
    if (r->key1 == id && r->key2 == id) return r;
  }
  return {};
}

TaskPtr FindTaskByTagAnyState(uint32_t tag) {
  for (TaskPtr r = TaskState().list_head; r; r = r->next) {
    if (r->key2 == tag) return r;
  }
  return {};
}

TaskPtr FindLiveTask(uint32_t id) {
  TaskPtr record = FindTaskById(id);
  // After DestroyAllTasks the head pointer still names the root's freed record, whose zero flags
  // make this return null.
  return IsListedLive(record) ? record : TaskPtr{};
}

// A result of 0 means either no such task or one without an area.
uint32_t FindTaskWorkArea(uint32_t id) { return GetTaskWorkArea(FindTaskById(id)); }

TaskPtr FindTaskByTag(uint32_t tag) {
  TaskPtr record = FindTaskByTagAnyState(tag);
  return IsListedLive(record) ? record : TaskPtr{};
}

uint32_t IsTaskAlive(uint32_t id) { return IsAlive(FindTaskById(id)) ? 1 : 0; }

uint32_t IsTaggedTaskAlive(uint32_t tag) { return IsAlive(FindTaskByTagAnyState(tag)) ? 1 : 0; }

uint32_t IsFirstChildAlive(TaskPtr record) {
  if (!record) record = TaskState().current;
  // Later siblings are not consulted: a killed first child gives 0 until it is unlinked.
  return record && IsAlive(record->first_child) ? 1 : 0;
}

}  // namespace korvend::tasks
