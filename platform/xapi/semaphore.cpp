#include "platform/xapi/semaphore.h"

#include "platform/xapi/call_failure.h"
#include "platform/xapi/waitable_object.h"

namespace korvend::xapi {
namespace {

class Semaphore final : public WaitableObject {
 public:
  Semaphore(int32_t count, int32_t maximum) : count_(count), maximum_(maximum) {}

  // Called with WaitLock() held.
  bool IsSignalledFor(const ThreadObject& /*waiter*/) const override { return count_ > 0; }
  bool Acquire(ThreadObject& /*waiter*/) override {
    --count_;
    return false;
  }
  // False, changing nothing, when the count would pass the maximum.
  bool Release(int32_t release_count, int32_t& previous) {
    if (release_count > maximum_ - count_) return false;
    previous = count_;
    count_ += release_count;
    return true;
  }

 private:
  int32_t count_;
  const int32_t maximum_;
};

}  // namespace

uint32_t CreateSemaphoreA(uint32_t /*security*/, int32_t initial_count, int32_t maximum_count, uint32_t /*name*/) {
  if (maximum_count <= 0 || initial_count < 0 || initial_count > maximum_count) {
    return FailWith(kErrorInvalidParameter);
  }
  return kernel::CreateHandle(std::make_shared<Semaphore>(initial_count, maximum_count));
}

uint32_t ReleaseSemaphore(uint32_t handle, int32_t release_count, GuestPtr<be_i32> previous_count) {
  auto semaphore = kernel::LookupHandleAs<Semaphore>(handle);
  if (!semaphore) return FailWith(kErrorInvalidHandle);
  if (release_count <= 0) return FailWith(kErrorInvalidParameter);
  int32_t previous = 0;
  {
    std::lock_guard guard(WaitLock());
    if (!semaphore->Release(release_count, previous)) return FailWith(kErrorTooManyPosts);
  }
  NotifyWaiters();
  if (previous_count) *previous_count = previous;
  return 1;
}

}  // namespace korvend::xapi
