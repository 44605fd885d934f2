#include "platform/xapi/thread_control.h"

#include "platform/xapi/call_failure.h"
#include "platform/xapi/thread_object.h"

#include <algorithm>
#include <array>
#include <utility>

namespace korvend::xapi {
namespace {

constexpr std::array<int32_t, 7> kThreadPriorities = {-15, -2, -1, 0, 1, 2, 15};

}  // namespace

uint32_t GetCurrentThread() { return kCurrentThreadHandle; }

uint32_t GetCurrentThreadId() { return CurrentThread().id(); }

uint32_t SuspendThread(uint32_t handle) {
  auto thread = LookupThread(handle);
  if (!thread) return FailWith(kErrorInvalidHandle, kSuspendCountFailed);
  bool is_caller = thread.get() == &CurrentThread();
  std::unique_lock lock(WaitLock());
  uint32_t previous = thread->suspend_count++;
  if (is_caller) WaitWhileSuspended(lock, *thread);
  return previous;
}

uint32_t ResumeThread(uint32_t handle) {
  auto thread = LookupThread(handle);
  if (!thread) return FailWith(kErrorInvalidHandle, kSuspendCountFailed);
  uint32_t previous;
  {
    std::lock_guard guard(WaitLock());
    previous = thread->suspend_count;
    if (previous > 0) --thread->suspend_count;
  }
  if (previous == 1) NotifyWaiters();
  return previous;
}

uint32_t XSetThreadProcessor(uint32_t handle, uint32_t hardware_thread) {
  auto thread = LookupThread(handle);
  if (!thread) return FailWith(kErrorInvalidHandle, 0xFFFFFFFF);
  if (hardware_thread >= kHardwareThreadCount) return FailWith(kErrorInvalidParameter, 0xFFFFFFFF);
  std::lock_guard guard(WaitLock());
  return std::exchange(thread->processor, hardware_thread);
}

uint32_t GetExitCodeThread(uint32_t handle, GuestPtr<be_u32> exit_code) {
  auto thread = LookupThread(handle);
  if (!thread) return FailWith(kErrorInvalidHandle);
  if (!exit_code) return FailWith(kErrorInvalidParameter);
  std::lock_guard guard(WaitLock());
  *exit_code = thread->exit_code;
  return 1;
}

uint32_t SetThreadPriority(uint32_t handle, int32_t priority) {
  auto thread = LookupThread(handle);
  if (!thread) return FailWith(kErrorInvalidHandle);
  if (std::ranges::find(kThreadPriorities, priority) == kThreadPriorities.end()) {
    return FailWith(kErrorInvalidParameter);
  }
  std::lock_guard guard(WaitLock());
  thread->priority = priority;
  return 1;
}

int32_t GetThreadPriority(uint32_t handle) {
  auto thread = LookupThread(handle);
  if (!thread) {
    SetLastError(kErrorInvalidHandle);
    return kThreadPriorityErrorReturn;
  }
  std::lock_guard guard(WaitLock());
  return thread->priority;
}

}  // namespace korvend::xapi
