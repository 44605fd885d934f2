#include "game/memory/heap_lock.h"

#include "platform/runtime/fatal.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/last_error.h"
#include "platform/xapi/mutant.h"
#include "platform/xapi/sleep.h"
#include "platform/xapi/thread_control.h"
#include "platform/xapi/wait.h"

namespace korvend::core {

uint32_t RequireHeapLockMutex(uint32_t index, uint32_t handle) {
  if (handle == 0) {
    vela::FatalError("heap lock {}: CreateMutexA failed (error {}); no heap can be entered safely", index,
                     xapi::GetLastError());
  }
  return handle;
}

void InitHeapLock(HeapLock& lock, uint32_t index) {
  lock.owner_thread = 0;
  lock.depth = 0;
  lock.mutex = RequireHeapLockMutex(index, xapi::CreateMutexA(0, 0, 0));
}

void AcquireHeapLock(HeapLock& lock, uint32_t index) {
  for (;;) {
    uint32_t mutex = lock.mutex;
    uint32_t result = xapi::WaitForSingleObject(mutex, 0);
    if (result == xapi::kWaitTimeout) {
      xapi::Sleep(0);
      continue;
    }
    if (result == xapi::kWaitFailed) {
      vela::FatalError("heap lock {}: waiting on mutex 0x{:08X} failed (error {})", index, mutex, xapi::GetLastError());
    }
    // The mutex is ours now. It counts our entries as well, so every entry
    // is matched by one ReleaseMutex.
    uint32_t self = xapi::GetCurrentThreadId();
    if (lock.owner_thread == self) {
      ++lock.depth;
      return;
    }
    if (result == xapi::kWaitAbandoned0) {
      VELA_LOG("core", spdlog::level::warn, "heap lock {}: taken over from thread {}, which ended holding it", index,
               uint32_t{lock.owner_thread});
    }
    lock.owner_thread = self;
    lock.depth = 1;
    return;
  }
}

bool ReleaseHeapLock(HeapLock& lock) {
  if (lock.owner_thread != xapi::GetCurrentThreadId()) return false;
  // The owner word is cleared while the mutex is still held, so it cannot
  // overwrite the next owner's.
  if (--lock.depth == 0u) lock.owner_thread = 0;
  xapi::ReleaseMutex(lock.mutex);
  return true;
}

}  // namespace korvend::core
