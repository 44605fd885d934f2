#include "game/memory/heap_lock.h"

#include "platform/kernel/object_table.h"
#include "platform/runtime/fatal.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/last_error.h"
#include "platform/xapi/mutant.h"
#include "platform/xapi/sleep.h"
#include "platform/xapi/thread_object.h"
#include "platform/xapi/wait.h"

#include <array>
#include <memory>

namespace korvend::core {
namespace {

// The mutant behind each lock that InitHeapLock made, kept here so that the
// heap's take and release reach it without the handle table: the very object
// the handle names, so every other wait on the handle sees what the heap's
// lock does. A record whose handle is no longer the one made with it goes
// through the handle as before.
struct PinnedMutant {
  const HeapLock* lock = nullptr;
  uint32_t handle = 0;
  xapi::Mutant* mutant = nullptr;
};

constexpr uint32_t kPinnedLockCount = 4;

// Trivially destructible, so that threads still allocating at exit find it;
// the mutants stay alive with their handles, which the heap set never closes,
// and with the references PinnedReferences keeps.
constinit std::array<PinnedMutant, kPinnedLockCount> g_pinned{};

// The references that keep the pinned mutants alive, one per lock: a lock
// made again lets its earlier mutant go. Never destroyed, for the same
// threads; reachable through this pointer for the rest of the process.
std::array<std::shared_ptr<xapi::Mutant>, kPinnedLockCount>& PinnedReferences() {
  static auto* references = new std::array<std::shared_ptr<xapi::Mutant>, kPinnedLockCount>();
  return *references;
}

void Pin(const HeapLock& lock, uint32_t index) {
  if (index >= kPinnedLockCount) return;
  auto mutant = kernel::LookupHandleAs<xapi::Mutant>(lock.mutex);
  g_pinned[index] = {&lock, lock.mutex, mutant.get()};
  PinnedReferences()[index] = std::move(mutant);
}

xapi::Mutant* PinnedMutantOf(const HeapLock& lock) {
  for (const PinnedMutant& pinned : g_pinned) {
    if (pinned.lock == &lock) return pinned.handle == lock.mutex ? pinned.mutant : nullptr;
  }
  return nullptr;
}

}  // namespace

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
  Pin(lock, index);
}

void AcquireHeapLock(HeapLock& lock, uint32_t index) {
  xapi::ThreadObject& self = xapi::CurrentThread();
  xapi::Mutant* pinned = PinnedMutantOf(lock);
  for (;;) {
    uint32_t mutex = lock.mutex;
    uint32_t result = pinned ? xapi::TakeMutantNow(*pinned, self) : xapi::WaitForSingleObject(mutex, 0);
    if (result == xapi::kWaitTimeout) {
      xapi::Sleep(0);
      continue;
    }
    if (result == xapi::kWaitFailed) {
      vela::FatalError("heap lock {}: waiting on mutex 0x{:08X} failed (error {})", index, mutex, xapi::GetLastError());
    }
    // The mutex is ours now. It counts our entries as well, so every entry
    // is matched by one ReleaseMutex.
    if (lock.owner_thread == self.id()) {
      ++lock.depth;
      return;
    }
    if (result == xapi::kWaitAbandoned0) {
      VELA_LOG("core", spdlog::level::warn, "heap lock {}: taken over from thread {}, which ended holding it", index,
               uint32_t{lock.owner_thread});
    }
    lock.owner_thread = self.id();
    lock.depth = 1;
    return;
  }
}

bool ReleaseHeapLock(HeapLock& lock) {
  xapi::ThreadObject& self = xapi::CurrentThread();
  if (lock.owner_thread != self.id()) return false;
  // The owner word is cleared while the mutex is still held, so it cannot
  // overwrite the next owner's.
  if (--lock.depth == 0u) lock.owner_thread = 0;
  if (xapi::Mutant* pinned = PinnedMutantOf(lock)) {
    pinned->Release(self);
  } else {
    xapi::ReleaseMutex(lock.mutex);
  }
  return true;
}

}  // namespace korvend::core
