/*
 * Reads and changes words of task 11's work area, which every operation on it looks up afresh. The
 * object-set bit pairs pushes with pops, and only a call that changes the bit is counted in the
 * shared call record.
 */
#include "game/play/task11_calls.h"

#include "game/tasks/task_manager.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::play {
namespace {

PoolLayoutCalls gCalls;

// Returns a reference into the work area, so assigning through it changes the record itself.
be_u32& WorkWord(uint32_t work, uint32_t offset) { return *GuestRecord<be_u32>(work + offset); }

}  // namespace

void PushPoolLayout(int32_t n) {
  const uint32_t work = tasks::FindTaskWorkArea(kTask11Id);
  if (work == 0u) return;
  be_u32& state = WorkWord(work, kTask11ObjectStateOffset);
  // From a cleared state, pushing 3 and then 5 without a pop leaves pushes at 1 and last_preset at
  // 3.
  if ((state & kTask11ObjectSet) != 0u) return;
  state = state | kTask11ObjectSet;
  ++gCalls.pushes;
  gCalls.last_preset = n;
}

void PopPoolLayout() {
  const uint32_t work = tasks::FindTaskWorkArea(kTask11Id);
  if (work == 0u) return;
  be_u32& state = WorkWord(work, kTask11ObjectStateOffset);
  if ((state & kTask11ObjectSet) == 0u) return;
  state = state & ~kTask11ObjectSet;
  ++gCalls.pops;
}

void SetTask11ActiveFlag(uint32_t on) {
  const uint32_t work = tasks::FindTaskWorkArea(kTask11Id);
  if (work == 0u) return;
  be_u32& word = WorkWord(work, 4);
  // Only bit 0 of on matters: 1 and 3 set the flag, 0 and 2 clear it.
  word = (on & 1u) != 0u ? word | kTask11ActiveBit : word & ~kTask11ActiveBit;
}

int32_t GetTask11ParamKey() {
  const uint32_t work = tasks::FindTaskWorkArea(kTask11Id);
  if (work == 0u) return -1;
  const uint32_t key = (WorkWord(work, 20) & 1u) != 0u ? WorkWord(work, 24) : WorkWord(work, 8);
  return static_cast<int32_t>(key);
}

const PoolLayoutCalls& GetPoolLayoutCalls() { return gCalls; }
void ClearPoolLayoutCalls() { gCalls = PoolLayoutCalls{}; }

}  // namespace korvend::play
