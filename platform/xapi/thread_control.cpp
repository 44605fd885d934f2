/*
 * Lets guest code query and control threads through handles. Calls that take a handle resolve it
 * with LookupThread and then work on the thread object, whose processor, priority and exit code
 * are atomics that other threads may use meanwhile.
 */
#include "platform/xapi/thread_control.h"

#include "platform/xapi/call_failure.h"
#include "platform/xapi/thread_object.h"

#include <algorithm>
#include <array>

namespace korvend::xapi {
namespace {

// The complete set of accepted levels: 3 or -10, though within the outer bounds, is refused.
constexpr std::array<int32_t, 7> kThreadPriorities = {-15, -2, -1, 0, 1, 2, 15};

}  // namespace

uint32_t GetCurrentThread() { return kCurrentThreadHandle; }

uint32_t GetCurrentThreadId() { return CurrentThread().id(); }

uint32_t SuspendThread(uint32_t handle) {
  auto thread = LookupThread(handle);
  if (!thread) return FailWith(kErrorInvalidHandle, kSuspendCountFailed);
  // Suspend is told whether the target is the caller, since only a thread that suspends itself
  // blocks here.
  return thread->Suspend(thread.get() == &CurrentThread());
}

uint32_t ResumeThread(uint32_t handle) {
  auto thread = LookupThread(handle);
  if (!thread) return FailWith(kErrorInvalidHandle, kSuspendCountFailed);
  return thread->Resume();
}

uint32_t XSetThreadProcessor(uint32_t handle, uint32_t hardware_thread) {
  auto thread = LookupThread(handle);
  // Failure cannot be 0 here, because 0 is a valid hardware thread.
  if (!thread) return FailWith(kErrorInvalidHandle, 0xFFFFFFFF);
  if (hardware_thread >= kHardwareThreadCount) return FailWith(kErrorInvalidParameter, 0xFFFFFFFF);
  // Storing the new number and fetching the old in one step keeps concurrent callers from getting
  // the same previous value.
  return thread->processor.exchange(hardware_thread);
}

uint32_t GetExitCodeThread(uint32_t handle, GuestPtr<be_u32> exit_code) {
  auto thread = LookupThread(handle);
  if (!thread) return FailWith(kErrorInvalidHandle);
  if (!exit_code) return FailWith(kErrorInvalidParameter);
  *exit_code = thread->exit_code.load(std::memory_order_acquire);
  return 1;
}

uint32_t SetThreadPriority(uint32_t handle, int32_t priority) {
  auto thread = LookupThread(handle);
  if (!thread) return FailWith(kErrorInvalidHandle);
  if (std::ranges::find(kThreadPriorities, priority) == kThreadPriorities.end()) {
    return FailWith(kErrorInvalidParameter);
  }
  thread->priority.store(priority);
  return 1;
}

int32_t GetThreadPriority(uint32_t handle) {
  auto thread = LookupThread(handle);
  if (!thread) {
    SetLastError(kErrorInvalidHandle);
    return kThreadPriorityErrorReturn;
  }
  return thread->priority.load();
}

}  // namespace korvend::xapi
