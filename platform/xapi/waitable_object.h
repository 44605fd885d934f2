#pragma once
// What threads, events, semaphores and mutants have in common: a state that a
// wait can see as signalled and take.
//
// All of that state, for every object, is guarded by one process-wide lock,
// and every change that can satisfy a wait wakes every waiter through one
// condition variable. A wait on several objects then sees all of them at one
// instant, so wait-all can take them atomically without ordering per-object
// locks. The title's waits are short (heap locks retried with zero time-outs)
// or idle (job workers, thread ends), and a wake-up with nobody blocked is
// nearly free, so one lock and one broad wake-up are cheap enough.

#include "platform/kernel/object_table.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace korvend::xapi {

class ThreadObject;

class WaitableObject : public kernel::KernelObject {
 public:
  // Both are called with WaitLock() held.
  virtual bool IsSignalledFor(const ThreadObject& waiter) const = 0;
  // Takes what a satisfied wait takes (an auto-reset event's signal, a
  // semaphore count, a mutant's ownership). True when the wait was satisfied
  // by a mutant that its owner abandoned.
  virtual bool Acquire(ThreadObject& waiter) = 0;
};

std::mutex& WaitLock();
// Call after a change that may satisfy a wait or resume a thread.
void NotifyWaiters();
// For blocking with WaitLock() held.
std::condition_variable& WaitChanged();

// Null for an unknown or closed handle and for handles of objects that cannot
// be waited on.
std::shared_ptr<WaitableObject> LookupWaitable(uint32_t handle);

}  // namespace korvend::xapi
