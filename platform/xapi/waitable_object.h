#pragma once
// What threads, events, semaphores and mutants have in common: a state that a
// wait can see as signalled and take, and a queue of the waits blocked on it.
//
// Each object keeps its state in one atomic word, so that an uncontended take
// or signal is a single compare-and-swap with no lock and no system call. The
// word's lowest bit says whether the queue holds anyone: a signal that sees it
// clear has nobody to wake; one that sees it set takes the object's own lock
// and hands the object to the waits it can satisfy, oldest first, waking only
// those. Only a wait for several objects at once ever holds more than one
// object's lock, and it takes them in address order.

#include "platform/kernel/object_table.h"
#include "platform/xapi/waiter.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace korvend::xapi {

class ThreadObject;

enum class TakeResult : uint8_t { kNotSignalled, kTaken, kTakenAbandoned };

class WaitableObject : public kernel::KernelObject {
 public:
  using KernelObject::KernelObject;

  // Lock-free: takes what a satisfied wait takes (an auto-reset event's
  // signal, a semaphore count, a mutant's ownership) if the object is
  // signalled for `self`, the calling thread.
  virtual TakeResult TryTake(ThreadObject& self) = 0;
  // Whether TryTake would succeed now.
  virtual bool IsSignalledFor(const ThreadObject& self) const = 0;
  // With lock() held: puts back what TryTake took for a wait that cannot keep
  // it, offering it to the queue as a signal would.
  virtual void GiveBackLocked(ThreadObject& self, TakeResult taken) = 0;
  // On the waiting thread, for an object a signal handed to its wait.
  virtual void Adopt(ThreadObject& /*self*/) {}

  std::mutex& lock() { return lock_; }
  // Both take lock().
  void Register(WaitBlock& block);
  void Unregister(WaitBlock& block);

 protected:
  static constexpr uint64_t kHasWaiters = 1;

  // With lock() held. Hands the object to the oldest wait for any object
  // that takes it, or returns null.
  WaitBlock* ClaimFirstWaiter(bool abandoned);
  // Satisfies every wait for any object (a manual-reset event, a thread's end).
  void ClaimAllWaiters();
  // Tells every wait for all objects to try again.
  void PokeWaitsForAll();

  std::atomic<uint64_t> state_{0};

 private:
  std::mutex lock_;
  WaitBlock* first_ = nullptr;
  WaitBlock* last_ = nullptr;
};

bool IsWaitable(const kernel::KernelObject& object);

// Null for an unknown or closed handle and for handles of objects that cannot
// be waited on. The borrowed form is valid until the thread's next look-up.
std::shared_ptr<WaitableObject> LookupWaitable(uint32_t handle);
WaitableObject* BorrowWaitable(uint32_t handle);

// The object of `handle` when it is a T, borrowed as kernel::BorrowHandle.
template <typename T>
T* BorrowAs(uint32_t handle) {
  kernel::KernelObject* object = kernel::BorrowHandle(handle);
  return object && object->type() == T::kType ? static_cast<T*>(object) : nullptr;
}

}  // namespace korvend::xapi
