/*
 * Keeps an event's signal as one bit of an atomic state word that also carries the waiter flag.
 * While no wait is registered, setting, taking and resetting are plain atomic operations on that
 * word. Once waiters exist, Set takes the object's lock and hands the signal to them. The exported
 * calls turn a handle into the event and report a failed look-up through FailWith.
 */
#include "platform/xapi/event.h"

#include "platform/xapi/call_failure.h"
#include "platform/xapi/waitable_object.h"

namespace korvend::xapi {
namespace {

class Event final : public WaitableObject {
 public:
  static constexpr kernel::ObjectType kType = kernel::ObjectType::kEvent;

  Event(bool manual_reset, bool signalled) : WaitableObject(kType), manual_reset_(manual_reset) {
    if (signalled) state_.store(kSignalled, std::memory_order_relaxed);
  }

  TakeResult TryTake(ThreadObject& /*self*/) override {
    uint64_t state = state_.load(std::memory_order_acquire);
    do {
      if ((state & kSignalled) == 0) return TakeResult::kNotSignalled;
      // Manual-reset leaves the bit set for later waits. Auto-reset must win the exchange that
      // clears it, so of two racing threads one takes the signal and the other reloads the word
      // and finds it gone.
      if (manual_reset_) return TakeResult::kTaken;
    } while (!state_.compare_exchange_weak(state, state & ~kSignalled, std::memory_order_acquire,
                                           std::memory_order_acquire));
    return TakeResult::kTaken;
  }
  bool IsSignalledFor(const ThreadObject& /*self*/) const override { return IsSet(); }
  // An auto-reset take consumed the signal, so it is raised again and may go to another wait; a
  // manual-reset take consumed nothing.
  void GiveBackLocked(ThreadObject& /*self*/, TakeResult /*taken*/) override {
    if (!manual_reset_) SignalLocked();
  }

  void Set() {
    uint64_t state = state_.load(std::memory_order_acquire);
    // A failed exchange reloads the word, so a waiter registering meanwhile ends the loop and
    // sends the signal down the locked path.
    while ((state & kHasWaiters) == 0) {
      if (state & kSignalled) return;
      if (state_.compare_exchange_weak(state, state | kSignalled, std::memory_order_release,
                                       std::memory_order_acquire)) {
        return;
      }
    }
    std::lock_guard guard(lock());
    SignalLocked();
  }
  void Reset() { state_.fetch_and(~kSignalled, std::memory_order_acq_rel); }

 private:
  static constexpr uint64_t kSignalled = 2;

  bool IsSet() const { return (state_.load(std::memory_order_acquire) & kSignalled) != 0; }

  // With lock() held. An auto-reset signal goes to one waiting wait and is
  // never seen by anyone else; only when no wait takes it does it stay set.
  void SignalLocked() {
    if (IsSet()) return;  // a second signal changes nothing
    if (manual_reset_) {
      state_.fetch_or(kSignalled, std::memory_order_release);
      ClaimAllWaiters();
    } else if (ClaimFirstWaiter(false)) {
      return;
    } else {
      state_.fetch_or(kSignalled, std::memory_order_release);
    }
    // Reached only after the bit was newly set; a direct hand-over returned above without setting
    // it.
    PokeWaitsForAll();
  }

  const bool manual_reset_;
};

}  // namespace

uint32_t CreateEventA(uint32_t /*security*/, uint32_t manual_reset, uint32_t initial_state, uint32_t /*name*/) {
  return kernel::CreateHandle(std::make_shared<Event>(manual_reset != 0, initial_state != 0));
}

uint32_t SetEvent(uint32_t handle) {
  Event* event = BorrowAs<Event>(handle);
  if (!event) return FailWith(kErrorInvalidHandle);
  event->Set();
  return 1;
}

uint32_t ResetEvent(uint32_t handle) {
  Event* event = BorrowAs<Event>(handle);
  if (!event) return FailWith(kErrorInvalidHandle);
  event->Reset();
  return 1;
}

}  // namespace korvend::xapi
