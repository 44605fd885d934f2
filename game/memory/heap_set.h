#pragma once
// The heap set: three heap objects made once from the title image's
// descriptor table, reached through six slots. Each object serves an even
// slot from its low end and the next odd slot from its high end, so that
// short-lived and long-lived data of one heap grow towards each other. The
// entry points (AllocFromHeap, FreeToHeap, FindOwningHeap) are declared in
// memory_api.h.

#include "game/memory/heap_lock.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::core {

// Slot roles: the even slot of each heap object; the odd one above it is the
// same heap's high end (slot 5 holds long-lived loaded data).
constexpr uint32_t kGpuHeapSlot = 0;       // descriptor heap, write-combined: GPU resources
constexpr uint32_t kPhysicalHeapSlot = 2;  // the libraries' remaining physical requests
constexpr uint32_t kGameHeapSlot = 4;      // general game memory

// One record per slot pair; the fourth serves only the invalid slots 6 and 7.
constexpr uint32_t kHeapLockCount = 4;

extern GuestGlobal<std::array<be_u32, 6>> gHeapSlots;  // heap object per slot, 0 = none
extern GuestGlobal<uint8_t> gHeapSetReady;             // 1 once InitHeapSet has finished
extern GuestGlobal<std::array<HeapLock, kHeapLockCount>> gHeapLocks;

// Makes the heaps and their locks; idempotent. Not locked: it runs on the
// start-up thread before any other thread exists (PrimeHeapSet sees to it).
// A heap or a lock that cannot be made is fatal.
void InitHeapSet();

// Global initialiser: takes and frees one block so that the heap set exists
// before any thread is started.
void PrimeHeapSet();

// The lock record that serialises `slot` (slot / 2; slots above 7 share the
// last record).
HeapLock& HeapLockOfSlot(uint32_t slot);

// 1 when the word at `address` is nonzero, else 0.
uint32_t IsWordSet(uint32_t address);

}  // namespace korvend::core
