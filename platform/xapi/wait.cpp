#include "platform/xapi/wait.h"

#include "platform/xapi/call_failure.h"
#include "platform/xapi/thread_object.h"
#include "platform/xapi/waitable_object.h"

#include <array>
#include <chrono>
#include <optional>
#include <span>

namespace korvend::xapi {
namespace {

using WaitList = std::span<const std::shared_ptr<WaitableObject>>;

// With WaitLock() held: the result of a wait that can be satisfied now, once
// the object is taken.
std::optional<uint32_t> TakeAny(WaitList objects, ThreadObject& self) {
  for (uint32_t i = 0; i < objects.size(); ++i) {
    if (objects[i]->IsSignalledFor(self)) return (objects[i]->Acquire(self) ? kWaitAbandoned0 : kWaitObject0) + i;
  }
  return std::nullopt;
}

std::optional<uint32_t> TakeAll(WaitList objects, ThreadObject& self) {
  for (const auto& object : objects) {
    if (!object->IsSignalledFor(self)) return std::nullopt;
  }
  std::optional<uint32_t> first_abandoned;
  for (uint32_t i = 0; i < objects.size(); ++i) {
    if (objects[i]->Acquire(self) && !first_abandoned) first_abandoned = i;
  }
  return first_abandoned ? kWaitAbandoned0 + *first_abandoned : kWaitObject0;
}

uint32_t Wait(WaitList objects, bool wait_all, uint32_t timeout_ms) {
  ThreadObject& self = CurrentThread();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  std::unique_lock lock(WaitLock());
  if (timeout_ms != 0) WaitWhileSuspended(lock, self);
  for (;;) {
    if (auto result = wait_all ? TakeAll(objects, self) : TakeAny(objects, self)) return *result;
    if (timeout_ms == 0) return kWaitTimeout;
    if (timeout_ms == kInfinite) {
      WaitChanged().wait(lock);
    } else if (WaitChanged().wait_until(lock, deadline) == std::cv_status::timeout) {
      // One last look: the wake-up may have raced the deadline.
      auto result = wait_all ? TakeAll(objects, self) : TakeAny(objects, self);
      return result ? *result : kWaitTimeout;
    }
    WaitWhileSuspended(lock, self);
  }
}

bool NamesAnObjectTwice(WaitList objects) {
  for (size_t i = 0; i < objects.size(); ++i) {
    for (size_t j = i + 1; j < objects.size(); ++j) {
      if (objects[i] == objects[j]) return true;
    }
  }
  return false;
}

}  // namespace

uint32_t WaitForSingleObject(uint32_t handle, uint32_t timeout_ms) {
  std::shared_ptr<WaitableObject> object = LookupWaitable(handle);
  if (!object) return FailWith(kErrorInvalidHandle, kWaitFailed);
  return Wait(WaitList(&object, 1), false, timeout_ms);
}

uint32_t WaitForMultipleObjects(uint32_t count, GuestPtr<be_u32> handles, uint32_t wait_all, uint32_t timeout_ms) {
  if (count == 0 || count > kMaximumWaitObjects || !handles) return FailWith(kErrorInvalidParameter, kWaitFailed);
  std::array<std::shared_ptr<WaitableObject>, kMaximumWaitObjects> objects;
  for (uint32_t i = 0; i < count; ++i) {
    objects[i] = LookupWaitable(handles[i]);
    if (!objects[i]) return FailWith(kErrorInvalidHandle, kWaitFailed);
  }
  WaitList list(objects.data(), count);
  if (wait_all && NamesAnObjectTwice(list)) return FailWith(kErrorInvalidParameter, kWaitFailed);
  return Wait(list, wait_all != 0, timeout_ms);
}

}  // namespace korvend::xapi
