#include "platform/xapi/event.h"

#include "platform/xapi/call_failure.h"
#include "platform/xapi/waitable_object.h"

namespace korvend::xapi {
namespace {

class Event final : public WaitableObject {
 public:
  Event(bool manual_reset, bool signalled) : manual_reset_(manual_reset), signalled_(signalled) {}

  // Called with WaitLock() held.
  bool IsSignalledFor(const ThreadObject& /*waiter*/) const override { return signalled_; }
  bool Acquire(ThreadObject& /*waiter*/) override {
    if (!manual_reset_) signalled_ = false;
    return false;
  }
  void set_signalled(bool signalled) { signalled_ = signalled; }

 private:
  const bool manual_reset_;
  bool signalled_;
};

uint32_t SetEventState(uint32_t handle, bool signalled) {
  auto event = kernel::LookupHandleAs<Event>(handle);
  if (!event) return FailWith(kErrorInvalidHandle);
  {
    std::lock_guard guard(WaitLock());
    event->set_signalled(signalled);
  }
  if (signalled) NotifyWaiters();
  return 1;
}

}  // namespace

uint32_t CreateEventA(uint32_t /*security*/, uint32_t manual_reset, uint32_t initial_state, uint32_t /*name*/) {
  return kernel::CreateHandle(std::make_shared<Event>(manual_reset != 0, initial_state != 0));
}

uint32_t SetEvent(uint32_t handle) { return SetEventState(handle, true); }

uint32_t ResetEvent(uint32_t handle) { return SetEventState(handle, false); }

}  // namespace korvend::xapi
