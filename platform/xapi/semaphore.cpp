/*
 * Implements semaphores on one atomic 64-bit word, with the count above the waiters flag. While no
 * wait is queued, takes and releases are a single compare-exchange. Once the flag is set, a
 * release takes the lock and offers its units to queued waits before adding the rest to the count.
 */
#include "platform/xapi/semaphore.h"

#include "platform/xapi/call_failure.h"
#include "platform/xapi/waitable_object.h"

namespace korvend::xapi {
namespace {

// The count lives in the state word's upper half.
class Semaphore final : public WaitableObject {
 public:
  static constexpr kernel::ObjectType kType = kernel::ObjectType::kSemaphore;

  Semaphore(int32_t count, int32_t maximum) : WaitableObject(kType), maximum_(maximum) {
    // Relaxed is enough: no other thread can reach the object during construction.
    state_.store(Units(count), std::memory_order_relaxed);
  }

  TakeResult TryTake(ThreadObject& /*self*/) override {
    uint64_t state = state_.load(std::memory_order_acquire);
    do {
      // A failed exchange reloads `state`, so the count is tested again on each round and the
      // subtraction never goes below zero.
      if (CountOf(state) == 0) return TakeResult::kNotSignalled;
    } while (
        !state_.compare_exchange_weak(state, state - Units(1), std::memory_order_acquire, std::memory_order_acquire));
    return TakeResult::kTaken;
  }
  bool IsSignalledFor(const ThreadObject& /*self*/) const override {
    return CountOf(state_.load(std::memory_order_acquire)) > 0;
  }
  void GiveBackLocked(ThreadObject& /*self*/, TakeResult /*taken*/) override { ReleaseLocked(1); }

  // False, changing nothing, when the count would pass the maximum.
  bool Release(int32_t release_count, int32_t& previous) {
    uint64_t state = state_.load(std::memory_order_acquire);
    // A wait that sets the flag after the load makes the exchange fail, and the loop then ends in
    // favour of the locked path.
    while ((state & kHasWaiters) == 0) {
      previous = CountOf(state);
      // Subtracting avoids the overflow that adding could cause: with maximum 10 and count 8, a
      // release of 3 fails because 3 > 2.
      if (release_count > maximum_ - previous) return false;
      if (state_.compare_exchange_weak(state, state + Units(release_count), std::memory_order_release,
                                       std::memory_order_acquire)) {
        return true;
      }
    }
    std::lock_guard guard(lock());
    // Under the lock only takes change the count, and they only lower it.
    previous = CountOf(state_.load(std::memory_order_acquire));
    // The whole release is measured, units bound for waits included, before any is handed out, so
    // a refusal leaves everything as it was.
    if (release_count > maximum_ - previous) return false;
    ReleaseLocked(release_count);
    return true;
  }

 private:
  static constexpr int kCountShift = 32;

  // Units(3) is 0x300000000; adding or subtracting such values leaves the flag bits alone.
  static uint64_t Units(int32_t count) { return uint64_t(uint32_t(count)) << kCountShift; }
  static int32_t CountOf(uint64_t state) { return static_cast<int32_t>(state >> kCountShift); }

  // With lock() held: each unit goes to a waiting wait, the rest to the count.
  void ReleaseLocked(int32_t units) {
    while (units > 0 && ClaimFirstWaiter(false)) --units;
    if (units == 0) return;
    // Takes do not hold the lock, so a separate load and store here could lose one.
    state_.fetch_add(Units(units), std::memory_order_release);
    PokeWaitsForAll();
  }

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
  Semaphore* semaphore = BorrowAs<Semaphore>(handle);
  if (!semaphore) return FailWith(kErrorInvalidHandle);
  if (release_count <= 0) return FailWith(kErrorInvalidParameter);
  int32_t previous = 0;
  if (!semaphore->Release(release_count, previous)) return FailWith(kErrorTooManyPosts);
  if (previous_count) *previous_count = previous;
  return 1;
}

}  // namespace korvend::xapi
