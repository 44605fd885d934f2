#pragma once
// The task record and the task manager's state: a fixed pool of 128 records,
// one list sorted by group, and the per-frame bookkeeping of the passes.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::tasks {

inline constexpr uint32_t kTaskRecordCount = 128;  // record 0 is the root
inline constexpr int32_t kTaskGroupCount = 16;
inline constexpr uint32_t kTaggedTaskKey = 57;  // key word 1 of every tagged task
inline constexpr uint32_t kPadInputRecordSize = 432;
inline constexpr uint32_t kPadInputRecordCount = 4;

// A four-character code with the first character in the low byte.
constexpr uint32_t MakeTaskTag(const char (&text)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(text[3])) << 24;
}
static_assert(MakeTaskTag("GSLD") == 0x444C5347);

// TaskFlags. A flags word of 0 means the record is free.
enum TaskFlag : uint32_t {
  kTaskInUse = 0x1,
  kTaskInitPending = 0x2,
  kTaskKilled = 0x4,
  kTaskRunsWhilePaused = 0x10,
  kTaskSleeping = 0x40,
  kTaskTagged = 0x200,
  kTaskHeld = 0x400,  // skipped by updates and draws while the hold byte is set
  kTaskOption = 0x10000,
  kTaskRoot = 0x40000000,
};

// A sleep count of this value lasts until WakeTask.
inline constexpr int32_t kSleepUntilWoken = -1;

struct TaskRecord {
  be_u32 key1;  // the id, or kTaggedTaskKey
  be_u32 key2;  // the id again, or the tag
  be_u32 flags;
  be_i32 group;
  be_u32 work_area;  // guest address, 0 for none
  be_i32 work_size;  // 0 when the manager does not own the area
  be_u32 root_marker;  // 1 in the root, 0 elsewhere
  be_i32 sleep_count;
  // Guest code addresses, each called with the work area; 0 is skipped.
  be_u32 init_handler;
  be_u32 update_handler;
  be_u32 exit_handler;  // only once the init has run
  be_u32 draw_handler;
  be_u32 always_handler;  // every update pass, before the pause rules
  be_u32 reserved_52;
  GuestPtr<TaskRecord> previous;  // the root's is the root itself
  GuestPtr<TaskRecord> next;
  GuestPtr<TaskRecord> parent;
  GuestPtr<TaskRecord> first_child;
  GuestPtr<TaskRecord> last_child;
  GuestPtr<TaskRecord> next_sibling;
  GuestPtr<TaskRecord> previous_sibling;
  be_f32 update_time_us;  // all update passes of the current frame
  be_f32 draw_time_us;    // the last draw pass
};
KORVEND_RECORD_SIZE(TaskRecord, 92);
KORVEND_FIELD_AT(TaskRecord, key1, 0);
KORVEND_FIELD_AT(TaskRecord, key2, 4);
KORVEND_FIELD_AT(TaskRecord, flags, 8);
KORVEND_FIELD_AT(TaskRecord, group, 12);
KORVEND_FIELD_AT(TaskRecord, work_area, 16);
KORVEND_FIELD_AT(TaskRecord, work_size, 20);
KORVEND_FIELD_AT(TaskRecord, root_marker, 24);
KORVEND_FIELD_AT(TaskRecord, sleep_count, 28);
KORVEND_FIELD_AT(TaskRecord, init_handler, 32);
KORVEND_FIELD_AT(TaskRecord, update_handler, 36);
KORVEND_FIELD_AT(TaskRecord, exit_handler, 40);
KORVEND_FIELD_AT(TaskRecord, draw_handler, 44);
KORVEND_FIELD_AT(TaskRecord, always_handler, 48);
KORVEND_FIELD_AT(TaskRecord, reserved_52, 52);
KORVEND_FIELD_AT(TaskRecord, previous, 56);
KORVEND_FIELD_AT(TaskRecord, next, 60);
KORVEND_FIELD_AT(TaskRecord, parent, 64);
KORVEND_FIELD_AT(TaskRecord, first_child, 68);
KORVEND_FIELD_AT(TaskRecord, last_child, 72);
KORVEND_FIELD_AT(TaskRecord, next_sibling, 76);
KORVEND_FIELD_AT(TaskRecord, previous_sibling, 80);
KORVEND_FIELD_AT(TaskRecord, update_time_us, 84);
KORVEND_FIELD_AT(TaskRecord, draw_time_us, 88);

using TaskPtr = GuestPtr<TaskRecord>;

struct TaskManagerState {
  uint8_t reserved_0;
  uint8_t hold;  // while non-zero, tasks with kTaskHeld are neither updated nor drawn
  uint8_t pad_2[2];
  TaskRecord records[kTaskRecordCount];
  TaskPtr list_head;  // always the root
  TaskPtr current;    // the task whose handler runs, 0 outside the passes
  // Per group, the last listed record of that group or of the nearest lower
  // non-empty group, or the root.
  TaskPtr group_tails[kTaskGroupCount];
  be_u32 reserved_11852;
  be_i32 live_count;  // listed records, the root included
  uint8_t frame_ran;  // set by the first completed frame, never cleared
  uint8_t pad_11861[3];
  be_i32 pass_index;          // update passes completed in this frame
  be_i32 pending_init_count;  // created minus inits run; for inspection
  // The four pad input records as they stood after the frame's first pass.
  uint8_t pad_snapshot[kPadInputRecordCount][kPadInputRecordSize];
  uint8_t catch_up;  // set while the frame's catch-up passes run
  uint8_t pad_13601[3];
};
KORVEND_RECORD_SIZE(TaskManagerState, 13604);
KORVEND_FIELD_AT(TaskManagerState, reserved_0, 0);
KORVEND_FIELD_AT(TaskManagerState, hold, 1);
KORVEND_FIELD_AT(TaskManagerState, records, 4);
KORVEND_FIELD_AT(TaskManagerState, list_head, 11780);
KORVEND_FIELD_AT(TaskManagerState, current, 11784);
KORVEND_FIELD_AT(TaskManagerState, group_tails, 11788);
KORVEND_FIELD_AT(TaskManagerState, reserved_11852, 11852);
KORVEND_FIELD_AT(TaskManagerState, live_count, 11856);
KORVEND_FIELD_AT(TaskManagerState, frame_ran, 11860);
KORVEND_FIELD_AT(TaskManagerState, pass_index, 11864);
KORVEND_FIELD_AT(TaskManagerState, pending_init_count, 11868);
KORVEND_FIELD_AT(TaskManagerState, pad_snapshot, 11872);
KORVEND_FIELD_AT(TaskManagerState, catch_up, 13600);

extern GuestGlobal<TaskManagerState> gTaskManager;

}  // namespace korvend::tasks
