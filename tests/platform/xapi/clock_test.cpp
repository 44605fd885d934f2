/*
 * Checks the guest's clocks against the host's: the performance counter's rate and order, the tick
 * count's unit, and the system time's epoch. Results written to guest memory go through the
 * scratch area of the test support, so each value is read out before the next call. Timed checks
 * use bounds instead of exact values, because a sleep may last longer than asked.
 */
#include "platform/kernel/system_time.h"
#include "platform/xapi/last_error.h"
#include "platform/xapi/performance_counter.h"
#include "platform/xapi/sleep.h"
#include "tests/platform/xapi/xapi_test_support.h"

#include <gtest/gtest.h>

#include <chrono>

namespace korvend::xapi {
namespace {

using ClockTest = XapiTest;
using std::chrono::duration_cast;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::steady_clock;

int64_t ReadCounter() {
  EXPECT_EQ(QueryPerformanceCounter(Scratch<be_i64>()), 1u);
  return Scratch<be_i64>()->get();
}

TEST_F(ClockTest, PerformanceCounterRunsAtItsStatedFrequency) {
  ASSERT_EQ(QueryPerformanceFrequency(Scratch<be_i64>()), 1u);
  const int64_t frequency = Scratch<be_i64>()->get();
  // At this frequency a tick is 1,000,000,000 / 50,000,000 = 20 ns with no remainder, so the
  // integer division below loses nothing; 20 ms are 1,000,000 ticks.
  EXPECT_EQ(frequency, 50'000'000);

  auto host_before = steady_clock::now();
  int64_t first = ReadCounter();
  Sleep(20);
  int64_t second = ReadCounter();
  auto host_after = steady_clock::now();

  // The counter's interval lies between the sleep and the host's interval
  // around it, to within the 0.1% that a rate measured against the host
  // clock may be off.
  double counted_ns = static_cast<double>((second - first) * (1'000'000'000 / frequency));
  EXPECT_GE(counted_ns, 0.999 * static_cast<double>(duration_cast<nanoseconds>(milliseconds(20)).count()));
  EXPECT_LE(counted_ns, 1.001 * static_cast<double>(duration_cast<nanoseconds>(host_after - host_before).count()));

  int64_t previous = ReadCounter();
  for (int i = 0; i < 1000; ++i) {
    int64_t now = ReadCounter();
    // Equal readings are allowed, as two calls may fall within one tick.
    ASSERT_GE(now, previous);
    previous = now;
  }

  SetLastError(0);
  // A null pointer makes both calls return 0 and set the error.
  EXPECT_EQ(QueryPerformanceCounter(GuestPtr<be_i64>()), 0u);
  EXPECT_EQ(QueryPerformanceFrequency(GuestPtr<be_i64>()), 0u);
  EXPECT_EQ(GetLastError(), kErrorInvalidParameter);
}

TEST_F(ClockTest, TickCountAdvancesInMilliseconds) {
  uint32_t before = GetTickCount();
  Sleep(30);
  uint32_t after = GetTickCount();
  // Unsigned subtraction stays right when the count wraps: from 0xFFFFFFF0 to 0x0000000E is 30.
  EXPECT_GE(after - before, 29u);  // both reads round down
  EXPECT_LT(after - before, 10'000u) << "counting in something finer than milliseconds";
}

TEST_F(ClockTest, SystemTimeCountsHundredNanosecondsSince1601) {
  using namespace std::chrono;
  constexpr auto kFrom1601To1970 = sys_days{1970y / January / 1} - sys_days{1601y / January / 1};
  using Interval = duration<int64_t, std::ratio<1, 10'000'000>>;  // 1601 in nanoseconds would overflow
  auto to_console = [&](system_clock::time_point t) {
    return (duration_cast<Interval>(t.time_since_epoch()) + duration_cast<Interval>(kFrom1601To1970)).count();
  };

  // Host readings on both sides bracket the guest's, so no tolerance is needed.
  int64_t before = to_console(system_clock::now());
  kernel::KeQuerySystemTime(Scratch<be_i64>());
  int64_t after = to_console(system_clock::now());

  EXPECT_GE(Scratch<be_i64>()->get(), before);
  EXPECT_LE(Scratch<be_i64>()->get(), after);
  kernel::KeQuerySystemTime(GuestPtr<be_i64>());  // ignored, not a crash
}

}  // namespace
}  // namespace korvend::xapi
