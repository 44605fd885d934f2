/*
 * Implements recursive locks on one atomic 64-bit word, with the owner's thread id above the
 * flags. A free mutant is taken by compare-exchange without the lock; giving it up needs the lock
 * when a wait is queued or the owner has ended, and PassOnLocked then hands it on or frees it.
 * RememberMutant is called for a new owner either in TryTake or, through Adopt, separately from
 * the take.
 */
#include "platform/xapi/mutant.h"

#include "platform/xapi/call_failure.h"
#include "platform/xapi/thread_object.h"
#include "platform/xapi/wait.h"

namespace korvend::xapi {

TakeResult Mutant::TryTake(ThreadObject& self) {
  uint64_t state = state_.load(std::memory_order_acquire);
  for (;;) {
    uint32_t owner = OwnerOf(state);
    if (owner == self.id()) {
      ++recursion_;
      return TakeResult::kTaken;
    }
    if (owner != 0) return TakeResult::kNotSignalled;
    // Only the waiters flag survives a take. Dropping the abandoned bit makes an abandonment show
    // once; thread id 5 with no waiters gives 0x500000000.
    uint64_t taken = uint64_t{self.id()} << kOwnerShift | (state & kHasWaiters);
    if (state_.compare_exchange_weak(state, taken, std::memory_order_acquire, std::memory_order_acquire)) break;
  }
  recursion_ = 1;
  self.RememberMutant(*this);
  // `state` still holds the word as it was before the exchange, abandoned bit included.
  return (state & kAbandoned) ? TakeResult::kTakenAbandoned : TakeResult::kTaken;
}

bool Mutant::IsSignalledFor(const ThreadObject& self) const {
  uint32_t owner = OwnerOf(state_.load(std::memory_order_acquire));
  return owner == 0 || owner == self.id();
}

bool Mutant::IsOwnedBy(const ThreadObject& thread) const {
  return OwnerOf(state_.load(std::memory_order_acquire)) == thread.id();
}

void Mutant::GiveBackLocked(ThreadObject& /*self*/, TakeResult taken) {
  if (--recursion_ > 0) return;
  // A take that consumed an abandonment puts it back, so that the next taker still learns of it.
  PassOnLocked(taken == TakeResult::kTakenAbandoned);
}

void Mutant::Adopt(ThreadObject& self) { self.RememberMutant(*this); }

bool Mutant::Release(ThreadObject& caller) {
  uint64_t state = state_.load(std::memory_order_acquire);
  if (OwnerOf(state) != caller.id()) return false;
  if (--recursion_ > 0) return true;
  // Only a wait joining the queue can change the word while we own it.
  if ((state & kHasWaiters) == 0 && state_.compare_exchange_strong(state, 0, std::memory_order_release)) return true;
  // Reached when a wait is queued or joined between the load and the exchange.
  std::lock_guard guard(lock());
  PassOnLocked(false);
  return true;
}

void Mutant::Abandon() {
  std::lock_guard guard(lock());
  // Drops every level of recursion at once, since the ended owner will make no more releases.
  recursion_ = 0;
  PassOnLocked(true);
}

void Mutant::PassOnLocked(bool abandoned) {
  // Under the lock the queue cannot change, and while we own the mutant no
  // take can change the word: plain stores are enough.
  uint64_t waiters = state_.load(std::memory_order_relaxed) & kHasWaiters;
  if (WaitBlock* block = ClaimFirstWaiter(abandoned)) {
    // The new owner cannot leave its wait before we unlock, so it sees this.
    recursion_ = 1;
    // The word goes straight from one owner to the next and never reads as free, so no other
    // thread can slip in between.
    state_.store(uint64_t{block->waiter->thread().id()} << kOwnerShift | waiters, std::memory_order_release);
    return;
  }
  state_.store((abandoned ? kAbandoned : 0) | waiters, std::memory_order_release);
  PokeWaitsForAll();
}

uint32_t CreateMutexA(uint32_t /*security*/, uint32_t initial_owner, uint32_t /*name*/) {
  auto mutant = std::make_shared<Mutant>();
  if (initial_owner) mutant->TryTake(CurrentThread());
  return kernel::CreateHandle(mutant);
}

uint32_t ReleaseMutex(uint32_t handle) {
  Mutant* mutant = BorrowAs<Mutant>(handle);
  if (!mutant) return FailWith(kErrorInvalidHandle);
  if (!mutant->Release(CurrentThread())) return FailWith(kErrorNotOwner);
  return 1;
}

uint32_t TakeMutantNow(Mutant& mutant, ThreadObject& self) {
  switch (mutant.TryTake(self)) {
    case TakeResult::kTaken:
      return kWaitObject0;
    case TakeResult::kTakenAbandoned:
      return kWaitAbandoned0;
    case TakeResult::kNotSignalled:
      break;
  }
  return kWaitTimeout;
}

}  // namespace korvend::xapi
