#pragma once
// Mutants: recursive locks owned by a thread. A thread that ends while it owns
// one abandons it: the next wait that takes it reports the abandonment
// (128 + index) and its thread becomes the owner. Names are not shared between
// calls: every CreateMutexA makes a new mutant.

#include "platform/xapi/waitable_object.h"

#include <cstdint>
#include <memory>

namespace korvend::xapi {

// The state word holds the owner's thread id (0: free) above an abandoned
// bit. The recursion count belongs to the owner: only the thread holding the
// mutant reads or writes it, and ownership passes through the state word.
class Mutant final : public WaitableObject, public std::enable_shared_from_this<Mutant> {
 public:
  static constexpr kernel::ObjectType kType = kernel::ObjectType::kMutant;

  Mutant() : WaitableObject(kType) {}

  TakeResult TryTake(ThreadObject& self) override;
  bool IsSignalledFor(const ThreadObject& self) const override;
  void GiveBackLocked(ThreadObject& self, TakeResult taken) override;
  void Adopt(ThreadObject& self) override;

  bool IsOwnedBy(const ThreadObject& thread) const;
  // False when `caller` does not own the mutant.
  bool Release(ThreadObject& caller);
  // For the owner's end.
  void Abandon();

 private:
  static constexpr uint64_t kAbandoned = 2;
  static constexpr int kOwnerShift = 32;

  static uint32_t OwnerOf(uint64_t state) { return static_cast<uint32_t>(state >> kOwnerShift); }

  // With lock() held, by the owner: hands the mutant to the oldest wait for
  // any object, or frees it and lets the waits for all objects try again.
  void PassOnLocked(bool abandoned);

  uint32_t recursion_ = 0;
};

// A handle; never fails. `initial_owner` nonzero: the calling
// thread owns it from the start.
uint32_t CreateMutexA(uint32_t security, uint32_t initial_owner, uint32_t name);

// BOOL; kErrorNotOwner when the calling thread does not own the mutant.
uint32_t ReleaseMutex(uint32_t handle);

// For a lock that keeps its mutant rather than its handle: what
// WaitForSingleObject(handle, 0) does to the mutant for `self`, the calling
// thread, without the handle table: kWaitObject0, kWaitAbandoned0 or
// kWaitTimeout. Mutant::Release is ReleaseMutex's counterpart.
uint32_t TakeMutantNow(Mutant& mutant, ThreadObject& self);

}  // namespace korvend::xapi
