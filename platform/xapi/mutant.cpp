#include "platform/xapi/mutant.h"

#include "platform/xapi/call_failure.h"
#include "platform/xapi/thread_object.h"

#include <algorithm>

namespace korvend::xapi {

bool Mutant::IsSignalledFor(const ThreadObject& waiter) const {
  return owner_id_ == 0 || owner_id_ == waiter.id();
}

bool Mutant::Acquire(ThreadObject& waiter) {
  if (owner_id_ == 0) {
    owner_id_ = waiter.id();
    waiter.owned_mutants.push_back(shared_from_this());
  }
  ++recursion_;
  bool was_abandoned = abandoned_;
  abandoned_ = false;
  return was_abandoned;
}

bool Mutant::Release(ThreadObject& caller) {
  if (owner_id_ == 0 || owner_id_ != caller.id()) return false;
  if (--recursion_ > 0) return true;
  owner_id_ = 0;
  std::erase(caller.owned_mutants, shared_from_this());
  return true;
}

void Mutant::Abandon() {
  owner_id_ = 0;
  recursion_ = 0;
  abandoned_ = true;
}

uint32_t CreateMutexA(uint32_t /*security*/, uint32_t initial_owner, uint32_t /*name*/) {
  auto mutant = std::make_shared<Mutant>();
  if (initial_owner) {
    std::lock_guard guard(WaitLock());
    mutant->Acquire(CurrentThread());
  }
  return kernel::CreateHandle(mutant);
}

uint32_t ReleaseMutex(uint32_t handle) {
  auto mutant = kernel::LookupHandleAs<Mutant>(handle);
  if (!mutant) return FailWith(kErrorInvalidHandle);
  ThreadObject& caller = CurrentThread();
  {
    std::lock_guard guard(WaitLock());
    if (!mutant->Release(caller)) return FailWith(kErrorNotOwner);
  }
  NotifyWaiters();
  return 1;
}

}  // namespace korvend::xapi
