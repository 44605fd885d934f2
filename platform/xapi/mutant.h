#pragma once
// Mutants: recursive locks owned by a thread. A thread that ends while it owns
// one abandons it: the next wait that takes it reports the abandonment
// (128 + index) and its thread becomes the owner. Names are not shared between
// calls: every CreateMutexA makes a new mutant.

#include "platform/xapi/waitable_object.h"

#include <cstdint>
#include <memory>

namespace korvend::xapi {

class Mutant final : public WaitableObject, public std::enable_shared_from_this<Mutant> {
 public:
  // The rest is called with WaitLock() held.
  bool IsSignalledFor(const ThreadObject& waiter) const override;
  bool Acquire(ThreadObject& waiter) override;
  // False when `caller` does not own the mutant.
  bool Release(ThreadObject& caller);
  // For the owner's end; the owner drops the mutant from its list itself.
  void Abandon();

 private:
  uint32_t owner_id_ = 0;  // 0: free
  uint32_t recursion_ = 0;
  bool abandoned_ = false;
};

// A handle; never fails. `initial_owner` nonzero: the calling
// thread owns it from the start.
uint32_t CreateMutexA(uint32_t security, uint32_t initial_owner, uint32_t name);

// BOOL; kErrorNotOwner when the calling thread does not own the mutant.
uint32_t ReleaseMutex(uint32_t handle);

}  // namespace korvend::xapi
