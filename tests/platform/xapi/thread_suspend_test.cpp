// Suspending a thread that is already blocked in a wait: it stops taking
// anything at once and goes on waiting only once resumed.

#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "platform/xapi/event.h"
#include "platform/xapi/thread_control.h"
#include "platform/xapi/thread_create.h"
#include "platform/xapi/wait.h"
#include "tests/platform/xapi/xapi_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <span>
#include <thread>

namespace korvend::xapi {
namespace {

// Set just before the wait, so true means the worker is about to block, not that it has.
std::atomic<bool> g_waiting{false};
std::atomic<uint32_t> g_result{0};

uint32_t BlockedWorker(uint32_t event) {
  g_waiting = true;
  g_result = WaitForSingleObject(event, kBoundedWaitMs);
  return 0;
}

const GuestFunctionDef kSuspendFunctions[] = {GUEST_FUNCTION(BlockedWorker)};

class ThreadSuspendTest : public XapiTest {
 protected:
  static void SetUpTestSuite() {
    XapiTest::SetUpTestSuite();
    // Static storage keeps the table alive after set-up returns, while tests start guest functions
    // through it.
    static const GuestFunctionTable table = [] {
      const std::span<const GuestFunctionDef> lists[] = {kSuspendFunctions};
      return GuestFunctionTable::Build(lists).table;
    }();
    InstallGuestFunctionTable(table);
  }
};

TEST_F(ThreadSuspendTest, ThreadSuspendedWhileBlockedTakesNothingUntilResumed) {
  // A marker unlike kWaitObject0, so an unchanged value shows that the worker's wait has not
  // returned.
  g_result = 0xDEAD;
  OwnedHandle event(CreateEventA(0, 0, 0, 0));
  OwnedHandle worker(CreateThread(0, 0, GuestAddressOf<&BlockedWorker>(), event.get(), 0, Scratch<be_u32>()));
  ASSERT_NE(worker.get(), 0u);
  ASSERT_TRUE(Eventually([] { return g_waiting.load(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // most likely blocked by now; either way it must stop

  // Returns the previous suspend count, 0 for a running thread.
  EXPECT_EQ(SuspendThread(worker.get()), 0u);
  ASSERT_EQ(SetEvent(event.get()), 1u);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(g_result, 0xDEADu) << "the suspended thread went on";
  // The event resets itself when a wait takes it, so this succeeds only if the worker left the
  // signal alone, and it uses the signal up.
  EXPECT_EQ(WaitForSingleObject(event.get(), 0), kWaitObject0) << "the signal went to the suspended thread";

  // Signals again for the worker, since the check above consumed the first one; without this its
  // wait would run into the timeout.
  ASSERT_EQ(SetEvent(event.get()), 1u);
  EXPECT_EQ(ResumeThread(worker.get()), 1u);
  EXPECT_EQ(WaitForSingleObject(worker.get(), kBoundedWaitMs), kWaitObject0);
  EXPECT_EQ(g_result, kWaitObject0);
}

}  // namespace
}  // namespace korvend::xapi
