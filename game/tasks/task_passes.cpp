#include "game/player/player_module_flags.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_calls.h"

#include <cstring>

namespace korvend::tasks {
namespace {

static_assert(sizeof(PadInput) == kPadInputRecordSize && kPadCount == kPadInputRecordCount,
              "the snapshot holds the four pad input records");

constexpr uint32_t kDrawableMask = kTaskInUse | kTaskInitPending | kTaskKilled | kTaskSleeping;

struct PassRules {
  bool paused;   // the pause flag or the stop flag
  bool stopped;  // everything but the root
  bool held;     // the hold byte: tasks with kTaskHeld wait
};

bool SkippedWhilePaused(const PassRules& rules, uint32_t flags) {
  return rules.paused && (flags & kTaskRunsWhilePaused) == 0;
}

// The per-task times of one walk. A visit that calls no handler lasts far
// less than the clock's microsecond, so only handler calls are timed, and the
// reading that ends one task's time starts the next one's when no handler ran
// in between: about one reading per handler instead of two per visit, which
// is most of a pass's cost.
class WalkClock {
 public:
  // Before a handler whose time counts for the visited task.
  void Start() {
    if (!started_) stamp_ = chained_ ? last_ : ClockNow();
    started_ = true;
    chained_ = false;
  }
  // Microseconds since the visit's first Start; 0 when it had none.
  float Stop() {
    if (!started_) return 0.0f;
    started_ = false;
    last_ = ClockNow();
    chained_ = true;
    return static_cast<float>(static_cast<int64_t>(last_) - static_cast<int64_t>(stamp_));
  }
  // The visit records nothing, or a handler ran untimed.
  void Drop() {
    started_ = false;
    chained_ = false;
  }

 private:
  uint32_t stamp_ = 0;
  uint32_t last_ = 0;
  bool started_ = false;
  bool chained_ = false;  // last_ was read after the last handler call
};

// Walk 1: killed tasks go, whatever the pause state.
void RemoveKilledTasks() {
  TaskManagerState& state = TaskState();
  for (TaskPtr r = state.list_head; r;) {
    uint32_t flags = r->flags;
    TaskPtr next = r->next;
    if (flags != 0u) {
      state.current = r;
      if (flags & kTaskKilled) ExitAndUnlinkTask(r);
    }
    r = next;
  }
}

// Walk 2: pending inits, held, sleeping and killed tasks included.
void RunPendingInits(const PassRules& rules) {
  TaskManagerState& state = TaskState();
  WalkClock clock;
  for (TaskPtr r = state.list_head; r;) {
    uint32_t flags = r->flags;
    if (flags != 0u && !SkippedWhilePaused(rules, flags)) {
      state.current = r;
      if (flags & kTaskInitPending) {
        clock.Start();
        RunPendingInit(*r);
        r->update_time_us += clock.Stop();
      }
    }
    r = r->next;
  }
}

// The countdown of walk 3; a count of -1 (until woken) stays as it is.
void CountSleep(TaskRecord& record) {
  int32_t count = record.sleep_count;
  if (count == 0) {
    record.flags &= ~uint32_t{kTaskSleeping};
  } else if (count > 0) {
    record.sleep_count = count - 1;
  }
}

// One visit of walk 3; returns the record to visit next.
TaskPtr UpdateTask(TaskPtr r, const PassRules& rules, WalkClock& clock) {
  TaskManagerState& state = TaskState();
  uint32_t flags = r->flags;
  TaskPtr next = r->next;
  if (flags == 0u) return next;
  if (flags & kTaskSleeping) CountSleep(*r);
  if ((flags & (kTaskInUse | kTaskInitPending)) == kTaskInUse && r->always_handler != 0u) {
    clock.Start();
    CallTaskHandler(r->always_handler, r->work_area);
  }
  // The always handler may have killed its task or put it to sleep.
  flags = r->flags;
  bool skipped = SkippedWhilePaused(rules, flags) || (rules.stopped && !(r == state.list_head)) ||
                 (rules.held && (flags & kTaskHeld));
  if (skipped) {
    clock.Drop();
    return next;
  }
  state.current = r;
  if (flags & kTaskKilled) {
    ExitAndUnlinkTask(r);
    clock.Drop();
    return next;
  }
  if (flags & kTaskSleeping) {
    clock.Drop();
    return next;
  }
  clock.Start();
  if (flags & kTaskInitPending) RunPendingInit(*r);
  if ((r->flags & kTaskInUse) == 0u) {
    clock.Drop();
    return next;
  }
  CallTaskHandler(r->update_handler, r->work_area);
  next = r->next;
  r->update_time_us += clock.Stop();
  return next;
}

void SnapshotPadInputs() {
  TaskManagerState& state = TaskState();
  for (int32_t i = 0; i < kPadCount; ++i) {
    std::memcpy(state.pad_snapshot[i], PadInputSlot(i).get(), kPadInputRecordSize);
  }
}

}  // namespace

void RunTaskPass() {
  TaskManagerState& state = TaskState();
  PassRules rules{};
  rules.stopped = player::PlayerModuleSecondFlag() != 0u;
  rules.paused = player::PlayerModuleFirstFlag() != 0u || rules.stopped;
  rules.held = state.hold != 0;
  RemoveKilledTasks();
  RunPendingInits(rules);
  WalkClock clock;
  for (TaskPtr r = state.list_head; r;) r = UpdateTask(r, rules, clock);
  if (state.pass_index == 0) SnapshotPadInputs();
  ++state.pass_index;
  state.current = TaskPtr{};
}

void RunTaskDrawPass() {
  TaskManagerState& state = TaskState();
  bool held = state.hold != 0;
  WalkClock clock;
  for (TaskPtr r = state.list_head; r;) {
    uint32_t flags = r->flags;
    if ((flags & kDrawableMask) == kTaskInUse && !(held && (flags & kTaskHeld))) {
      state.current = r;
      clock.Start();
      CallTaskHandler(r->draw_handler, r->work_area);
      r->draw_time_us += clock.Stop();
    }
    r = r->next;
  }
  state.current = TaskPtr{};
}

void RunDrawTasksForward() { RunTaskDrawPass(); }

void DestroyAllTasks() {
  for (TaskPtr r = TaskState().list_head; r;) {
    TaskPtr next = r->next;
    // A free head is a root that is already gone.
    if (r->flags != 0u) ExitAndUnlinkTask(r);
    r = next;
  }
}

}  // namespace korvend::tasks
