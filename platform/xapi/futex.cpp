/*
 * Puts threads to sleep on a 32-bit word and wakes them through the Linux futex call. The kernel
 * compares the word with `seen` and goes to sleep as one step, so a change made just before the
 * sleep is not missed. A waker must therefore change the word first and wake afterwards.
 */
#include "platform/xapi/futex.h"

#include <climits>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace korvend::xapi {
namespace {

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free,
              "a futex word must be a plain 32-bit word");

long Futex(const std::atomic<uint32_t>& word, int operation, uint32_t value, const timespec* timeout) {
  auto* address = const_cast<uint32_t*>(reinterpret_cast<const volatile uint32_t*>(&word));
  return syscall(SYS_futex, address, operation | FUTEX_PRIVATE_FLAG, value, timeout, nullptr, 0);
}

}  // namespace

bool SleepWhileEqual(const std::atomic<uint32_t>& word, uint32_t seen, Deadline deadline) {
  if (!deadline) {
    Futex(word, FUTEX_WAIT, seen, nullptr);
    return true;
  }
  auto remaining = *deadline - std::chrono::steady_clock::now();
  // Only a deadline that has passed on entry gives false; a sleep that times out returns true, and
  // the caller's next try reports it.
  if (remaining <= std::chrono::steady_clock::duration::zero()) return false;
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(remaining);
  // The nanosecond field must stay below one second: 2.5 s becomes 2 and 500000000.
  auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(remaining - seconds);
  timespec timeout{static_cast<time_t>(seconds.count()), static_cast<long>(nanoseconds.count())};
  Futex(word, FUTEX_WAIT, seen, &timeout);
  return true;
}

void WakeOne(const std::atomic<uint32_t>& word) { Futex(word, FUTEX_WAKE, 1, nullptr); }

void WakeAll(const std::atomic<uint32_t>& word) { Futex(word, FUTEX_WAKE, INT_MAX, nullptr); }

}  // namespace korvend::xapi
