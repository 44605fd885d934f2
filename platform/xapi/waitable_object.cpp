#include "platform/xapi/waitable_object.h"

#include "platform/xapi/thread_object.h"

namespace korvend::xapi {
namespace {

struct WaitState {
  std::mutex lock;
  std::condition_variable changed;
};

WaitState& State() {
  static WaitState* state = new WaitState();  // outlives threads that end at exit
  return *state;
}

}  // namespace

std::mutex& WaitLock() { return State().lock; }

std::condition_variable& WaitChanged() { return State().changed; }

void NotifyWaiters() { State().changed.notify_all(); }

std::shared_ptr<WaitableObject> LookupWaitable(uint32_t handle) {
  if (handle == kCurrentThreadHandle) return CurrentThreadShared();
  return kernel::LookupHandleAs<WaitableObject>(handle);
}

}  // namespace korvend::xapi
