/*
 * Races to end one blocking wait: settling, claiming, timing out and interrupting all go through
 * Finish, whose compare-and-exchange lets just one of them succeed.
 */
#include "platform/xapi/waiter.h"

namespace korvend::xapi {

// A wait for all starts poked, so that it makes its first attempt once it is
// in every queue.
Waiter::Waiter(ThreadObject& thread, bool wait_all)
    : word_(wait_all ? kPoked : 0), thread_(thread), wait_all_(wait_all) {}

// A poke that lands between load and exchange makes the exchange fail and reload the word, so the
// status is tested again before the retry.
bool Waiter::Finish(uint32_t outcome) {
  uint32_t word = word_.load(std::memory_order_relaxed);
  do {
    if (StatusOf(word) != Status::kWaiting) return false;
  } while (!word_.compare_exchange_weak(word, outcome, std::memory_order_acq_rel, std::memory_order_relaxed));
  return true;
}

bool Waiter::Settle(uint32_t index, bool abandoned) {
  // Index 3 with abandonment gives 1 | 4 | 3 << 8 = 0x305.
  return Finish(static_cast<uint32_t>(Status::kSatisfied) | (abandoned ? kAbandoned : 0) | index << kIndexShift);
}

bool Waiter::Claim(uint32_t index, bool abandoned) {
  if (!Settle(index, abandoned)) return false;
  WakeOne(word_);
  return true;
}

bool Waiter::TimeOut() { return Finish(static_cast<uint32_t>(Status::kTimedOut)); }

bool Waiter::Interrupt() {
  if (!Finish(static_cast<uint32_t>(Status::kInterrupted))) return false;
  WakeOne(word_);
  return true;
}

void Waiter::Poke() {
  uint32_t word = word_.fetch_or(kPoked, std::memory_order_acq_rel);
  // `word` is the value before the poke, so pokes repeated before ClearPoke wake nobody.
  if (StatusOf(word) == Status::kWaiting && !IsPoked(word)) WakeOne(word_);
}

}  // namespace korvend::xapi
