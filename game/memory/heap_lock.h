#pragma once
// The lock of one heap object: a kernel mutex plus the thread that holds it.
// Every guest thread allocates, so each heap's allocate and free run under
// its lock; different heaps run in parallel.
//
// The lock is recursive for its owner: a thread that already holds it enters
// again and must leave as often as it entered. A heap operation never calls
// back into the heap set, but an owner that did would otherwise spin for
// ever on its own lock; counting the entries keeps such a caller working.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::core {

struct HeapLock {
  be_u32 owner_thread;  // 0 = free
  be_u32 mutex;         // kernel mutex handle
  be_u32 depth;         // entries of the owner not yet left
};
KORVEND_RECORD_SIZE(HeapLock, 12);
KORVEND_FIELD_AT(HeapLock, owner_thread, 0);
KORVEND_FIELD_AT(HeapLock, mutex, 4);
KORVEND_FIELD_AT(HeapLock, depth, 8);

// Creates the lock's mutex; a creation that fails is fatal, since no heap
// could be entered safely without it. `index` names the lock in the message.
void InitHeapLock(HeapLock& lock, uint32_t index);
// The check behind InitHeapLock: returns the handle, fatal when it is 0.
uint32_t RequireHeapLockMutex(uint32_t index, uint32_t handle);

// Spins with zero time-out waits until the lock is the calling thread's. A
// wait that fails (a broken mutex handle) is fatal rather than a silent spin;
// a mutex abandoned by a thread that ended inside a heap operation is taken
// over with a warning.
void AcquireHeapLock(HeapLock& lock, uint32_t index);
// False, and nothing changes, when the calling thread does not hold the lock.
bool ReleaseHeapLock(HeapLock& lock);

}  // namespace korvend::core
