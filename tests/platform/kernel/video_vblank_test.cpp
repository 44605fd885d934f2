/*
 * Checks the vertical blank source, both ticking on its own thread and stepped by hand, and the
 * delivery of blanks to host callbacks and to a guest interrupt callback. Calls are collected in
 * an InterruptLog together with the thread they arrived on, which shows who delivered them. Host
 * callbacks write to logs or counters local to a test, while the guest callback is a plain
 * function and writes to the global g_guest_calls. The guest test needs its function table
 * installed before the callback is registered and a blank is stepped.
 */
#include "platform/kernel/video_interrupt.h"
#include "platform/kernel/video_vblank_source.h"

#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "platform/runtime/guest_memory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace korvend {
namespace {

using namespace std::chrono_literals;
using kernel::VblankSource;

// Long enough for a loaded machine, only ever waited out when a test fails.
constexpr auto kGenerousWait = 2s;

struct InterruptCall {
  uint32_t source;
  uint32_t user_data;
  std::thread::id thread;
};

// Calls may arrive on the ticking thread while a test reads them, so access goes through the lock,
// and Calls returns a copy that stays valid while more are recorded.
struct InterruptLog {
  std::mutex lock;
  std::vector<InterruptCall> calls;

  void Record(uint32_t source, uint32_t user_data) {
    std::lock_guard guard(lock);
    calls.push_back({source, user_data, std::this_thread::get_id()});
  }
  std::vector<InterruptCall> Calls() {
    std::lock_guard guard(lock);
    return calls;
  }
  void Clear() {
    std::lock_guard guard(lock);
    calls.clear();
  }
};

InterruptLog g_guest_calls;

// The renderer's side: a guest function registered as the interrupt callback.
void RecordGuestInterrupt(uint32_t source, uint32_t user_data) { g_guest_calls.Record(source, user_data); }

const GuestFunctionDef kCallbackFunctions[] = {GUEST_FUNCTION(RecordGuestInterrupt)};

// Built once, on first use, and kept until the program ends, so the installed table outlives the
// test that installs it. A build error is reported as a test failure here.
const GuestFunctionTable& CallbackTable() {
  static const GuestFunctionTable table = [] {
    const std::span<const GuestFunctionDef> lists[] = {kCallbackFunctions};
    auto built = GuestFunctionTable::Build(lists);
    EXPECT_EQ(built.error, "");
    return std::move(built.table);
  }();
  return table;
}

class VblankSourceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { vela::GuestMemory::Reserve(); }
};

TEST_F(VblankSourceTest, TicksOnItsOwnThreadUntilStopped) {
  VblankSource source;
  InterruptLog host_calls;
  // The callback refers to host_calls, which is destroyed before source because it is declared
  // later. Stop has to run before the end of the test so that no tick reaches a dead log.
  source.AddHostCallback([&](uint32_t s) { host_calls.Record(s, 0); });

  source.Start();
  EXPECT_TRUE(source.IsTicking());
  EXPECT_TRUE(source.WaitForNextVblank(kGenerousWait));
  EXPECT_TRUE(source.WaitForNextVblank(kGenerousWait));
  source.Stop();

  EXPECT_FALSE(source.IsTicking());
  // Read after Stop, when the number is settled. More than the two awaited blanks may have passed,
  // hence the lower bound, but callbacks and blanks must match exactly.
  uint32_t count = source.BlankCount();
  EXPECT_GE(count, 2u);
  std::vector<InterruptCall> calls = host_calls.Calls();
  EXPECT_EQ(calls.size(), count);
  for (const InterruptCall& call : calls) {
    EXPECT_EQ(call.source, kernel::kVblankInterruptSource);
    EXPECT_NE(call.thread, std::this_thread::get_id());
  }
  EXPECT_FALSE(source.WaitForNextVblank(50ms)) << "a stopped source ticks no more";
  EXPECT_EQ(source.BlankCount(), count);
}

TEST_F(VblankSourceTest, EachStepIsOneBlankForEveryCallback) {
  VblankSource source;
  int first_calls = 0;
  int second_calls = 0;
  // Adds 1 just when the expected source number is passed, so a wrong number shows up as a count
  // that is too low.
  uint32_t first = source.AddHostCallback([&](uint32_t s) { first_calls += s == kernel::kVblankInterruptSource; });
  source.AddHostCallback([&](uint32_t) { ++second_calls; });

  for (int i = 0; i < 3; ++i) source.StepVblank();
  EXPECT_EQ(source.BlankCount(), 3u);
  EXPECT_EQ(first_calls, 3);
  EXPECT_EQ(second_calls, 3);

  source.RemoveHostCallback(first);
  source.StepVblank();
  EXPECT_EQ(source.BlankCount(), 4u);
  EXPECT_EQ(first_calls, 3);
  EXPECT_EQ(second_calls, 4);
}

// Whoever steps a stopped source by hand learns when a thread sleeps for
// the next blank, and not while the waiter still sleeps on a blank already
// stepped.
TEST_F(VblankSourceTest, AWaitForTheNextBlankIsSeenUntilTheStepEndsIt) {
  VblankSource source;
  EXPECT_FALSE(source.IsNextBlankAwaited());
  std::atomic<int> woken{0};
  std::thread waiter([&] {
    for (int i = 0; i < 2; ++i) {
      // The delivered count is read before the wait starts, so a blank delivered between the two
      // ends the wait at once instead of being missed. The 60 seconds are there so that a slow
      // machine does not end the wait early.
      EXPECT_TRUE(source.WaitForDeliveryAfter(source.DeliveredCount(), 60s));
      ++woken;
    }
  });
  for (int i = 1; i <= 2; ++i) {
    while (!source.IsNextBlankAwaited()) std::this_thread::sleep_for(100us);
    // Seeing a second wait means the waiter has already counted the first wake-up. So woken is 0
    // before step 1 and 1 before step 2.
    EXPECT_EQ(woken.load(), i - 1) << "the waiter sleeps until the step";
    source.StepVblank();
    // Asked straight after the step, when the waiter may not have run yet. If the answer were
    // still true, the loop above could step again before the waiter had asked for another blank.
    EXPECT_FALSE(source.IsNextBlankAwaited()) << "the wait on blank " << i << " is over once it is stepped";
  }
  waiter.join();
  EXPECT_EQ(woken.load(), 2);
  EXPECT_FALSE(source.IsNextBlankAwaited());
}

TEST_F(VblankSourceTest, GuestInterruptCallbackIsCalledThroughTheFunctionTable) {
  InstallGuestFunctionTable(CallbackTable());
  g_guest_calls.Clear();
  // This source belongs to the whole process, so the test first makes sure it is stopped, and
  // compares the blank count with the value before the step instead of with zero.
  VblankSource& source = kernel::SystemVblankSource();
  ASSERT_FALSE(source.IsTicking());
  kernel::VdSetGraphicsInterruptCallback(GuestAddressOf<&RecordGuestInterrupt>(), 0xC0DE0001);
  uint32_t before = kernel::VdGetVblankCount();

  source.StepVblank();  // this thread holds no guest context: the step makes one
  EXPECT_EQ(kernel::VdGetVblankCount(), before + 1);
  std::vector<InterruptCall> stepped = g_guest_calls.Calls();
  ASSERT_EQ(stepped.size(), 1u);
  EXPECT_EQ(stepped[0].source, kernel::kVblankInterruptSource);
  EXPECT_EQ(stepped[0].user_data, 0xC0DE0001u);

  source.Start();
  EXPECT_TRUE(source.WaitForNextVblank(kGenerousWait));
  source.Stop();
  std::vector<InterruptCall> ticked = g_guest_calls.Calls();
  // One call comes from the manual step and at least one from the ticking thread, so the last
  // entry must carry another thread's id.
  ASSERT_GE(ticked.size(), 2u);
  EXPECT_NE(ticked.back().thread, std::this_thread::get_id());
  EXPECT_EQ(ticked.back().user_data, 0xC0DE0001u);

  // Address 0 removes the callback. It also keeps later blanks of the shared source from reaching
  // this test's function.
  kernel::VdSetGraphicsInterruptCallback(0, 0);
  source.StepVblank();
  EXPECT_EQ(g_guest_calls.Calls().size(), ticked.size()) << "a removed callback is not called";
}

}  // namespace
}  // namespace korvend
