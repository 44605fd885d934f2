/*
 * Runs small guest functions on threads made with CreateThread and checks suspension, exit codes,
 * refused arguments and the recorded processor and priority. Suite set-up installs a table of
 * these functions before a test starts them. The workers report through atomics at file level,
 * which SetUp resets. Tests poll them with Eventually, then wait on the thread handle before
 * reading final results.
 */
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "platform/runtime/guest_stacks.h"
#include "platform/xapi/event.h"
#include "platform/xapi/last_error.h"
#include "platform/xapi/thread_control.h"
#include "platform/xapi/thread_create.h"
#include "platform/xapi/thread_object.h"
#include "platform/xapi/wait.h"
#include "tests/platform/xapi/xapi_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <span>
#include <thread>
#include <vector>

namespace korvend::xapi {
namespace {

// 0 means no worker has run yet. SuspendingWorker sets 1 before its suspension and 2 after it; for
// WaitingWorker the test writes 2 to let it go on, and the worker ends with 3.
std::atomic<int> g_stage{0};
std::atomic<uint32_t> g_seen_thread_id{0};
// Becomes true only if a caller further up continues after ExitThread.
std::atomic<bool> g_ran_past_exit{false};

// Marks its progress around a suspension of itself, as an idle job worker does.
uint32_t SuspendingWorker(uint32_t exit_code) {
  g_seen_thread_id = GetCurrentThreadId();
  g_stage = 1;
  // Raises its own suspend count to 1 and stays here until another thread resumes it.
  SuspendThread(GetCurrentThread());
  g_stage = 2;
  return exit_code;
}

// ExitThread does not come back, so there is no value to return.
uint32_t DeepestCall(uint32_t code) {
  ExitThread(code);
}

// Adds a second guest call between the thread's entry and ExitThread, so the exit has to unwind
// more than one level.
uint32_t MiddleCall(uint32_t code) {
  CallGuest<uint32_t>(GuestAddressOf<&DeepestCall>(), code);
  g_ran_past_exit = true;
  return 0;
}

uint32_t ExitingWorker(uint32_t code) {
  CallGuest<uint32_t>(GuestAddressOf<&MiddleCall>(), code);
  g_ran_past_exit = true;
  return 0;
}

// Stays in its first zero-timeout wait and then blocks in a timed wait on
// `event`; records each result.
std::atomic<uint32_t> g_zero_wait_result{0};
std::atomic<uint32_t> g_timed_wait_result{0};
uint32_t WaitingWorker(uint32_t event) {
  // Tells the test that the loop below is reached. That loop makes no wait call, so a suspension
  // can be requested before the first wait.
  g_stage = 1;
  while (g_stage.load() == 1) std::this_thread::yield();  // the test suspends it meanwhile
  g_zero_wait_result = WaitForSingleObject(event, 0);
  g_timed_wait_result = WaitForSingleObject(event, kBoundedWaitMs);
  g_stage = 3;
  return 0;
}

const GuestFunctionDef kThreadFunctions[] = {
    GUEST_FUNCTION(SuspendingWorker), GUEST_FUNCTION(DeepestCall), GUEST_FUNCTION(MiddleCall),
    GUEST_FUNCTION(ExitingWorker),    GUEST_FUNCTION(WaitingWorker),
};

class ThreadTest : public XapiTest {
 protected:
  static void SetUpTestSuite() {
    XapiTest::SetUpTestSuite();
    static const GuestFunctionTable table = [] {
      const std::span<const GuestFunctionDef> lists[] = {kThreadFunctions};
      return GuestFunctionTable::Build(lists).table;
    }();
    InstallGuestFunctionTable(table);
  }
  void SetUp() override {
    // Needed because the atomics outlive each fixture: a stage left by an earlier test would
    // satisfy a poll too soon.
    g_stage = 0;
    g_ran_past_exit = false;
    g_zero_wait_result = 0xDEAD;
    g_timed_wait_result = 0xDEAD;
  }

  // The new thread's id goes to the first scratch word, where a test can read it after the call.
  static uint32_t Start(uint32_t entry, uint32_t parameter, uint32_t flags = 0) {
    return CreateThread(0, 0, entry, parameter, flags, Scratch<be_u32>());
  }
  // Uses the second scratch word, so the thread id that Start stored in the first one survives.
  static uint32_t ExitCodeOf(uint32_t handle) {
    EXPECT_EQ(GetExitCodeThread(handle, Scratch<be_u32>(1)), 1u);
    return Scratch<be_u32>(1)->get();
  }
};

TEST_F(ThreadTest, WorkerThatSuspendsItselfWaitsUntilAnotherThreadResumesIt) {
  OwnedHandle worker(Start(GuestAddressOf<&SuspendingWorker>(), 7));
  ASSERT_NE(worker.get(), 0u);
  uint32_t id = Scratch<be_u32>()->get();

  ASSERT_TRUE(Eventually([] { return g_stage == 1; }));
  // Gives a worker that wrongly ignores its suspension time to reach stage 2.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(g_stage, 1) << "the worker went on without being resumed";
  EXPECT_EQ(ExitCodeOf(worker.get()), kStillActive);

  // The worker may not have reached its suspension yet: until it has, a resume
  // finds the count at 0 and changes nothing.
  uint32_t previous = 0;
  ASSERT_TRUE(Eventually([&] { return (previous = ResumeThread(worker.get())) != 0; }));
  EXPECT_EQ(previous, 1u);

  EXPECT_EQ(WaitForSingleObject(worker.get(), kBoundedWaitMs), kWaitObject0);
  EXPECT_EQ(g_stage, 2);
  EXPECT_EQ(ExitCodeOf(worker.get()), 7u);
  EXPECT_EQ(g_seen_thread_id, id);
  EXPECT_NE(id, GetCurrentThreadId());
}

TEST_F(ThreadTest, SuspendedThreadStartsOnlyWhenItsCountReachesZero) {
  OwnedHandle worker(Start(GuestAddressOf<&SuspendingWorker>(), 3, kCreateSuspended));
  ASSERT_NE(worker.get(), 0u);

  // Created suspended, the thread has count 1. Each call returns the count before its change: this
  // one goes from 1 to 2, the next from 2 to 1, so the thread still may not start.
  EXPECT_EQ(SuspendThread(worker.get()), 1u);
  EXPECT_EQ(ResumeThread(worker.get()), 2u);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(g_stage, 0) << "the start routine ran while the thread was suspended";
  EXPECT_EQ(WaitForSingleObject(worker.get(), 0), kWaitTimeout);

  // From 1 to 0: only now does the start routine run.
  EXPECT_EQ(ResumeThread(worker.get()), 1u);
  ASSERT_TRUE(Eventually([] { return g_stage == 1; }));
  // The worker now suspends itself, perhaps a little after setting stage 1, so the resume is
  // repeated until it finds a count of 1.
  ASSERT_TRUE(Eventually([&] { return ResumeThread(worker.get()) == 1; }));
  EXPECT_EQ(WaitForSingleObject(worker.get(), kBoundedWaitMs), kWaitObject0);
  EXPECT_EQ(ExitCodeOf(worker.get()), 3u);
}

TEST_F(ThreadTest, ExitThreadFromDeepInsideGuestCodeEndsTheThreadWithItsCode) {
  OwnedHandle worker(Start(GuestAddressOf<&ExitingWorker>(), 0xC0DE));
  ASSERT_NE(worker.get(), 0u);

  EXPECT_EQ(WaitForSingleObject(worker.get(), kBoundedWaitMs), kWaitObject0);
  EXPECT_EQ(ExitCodeOf(worker.get()), 0xC0DEu);
  EXPECT_FALSE(g_ran_past_exit);
}

TEST_F(ThreadTest, SuspendingAnotherThreadStopsItAtItsNextWaitThatMayBlock) {
  // The second argument makes this a manual-reset event, so the zero-timeout wait does not use up
  // the signal that the timed wait needs.
  OwnedHandle event(CreateEventA(0, 1, 0, 0));
  OwnedHandle worker(Start(GuestAddressOf<&WaitingWorker>(), event.get()));
  ASSERT_TRUE(Eventually([] { return g_stage == 1; }));

  EXPECT_EQ(SuspendThread(worker.get()), 0u);
  ASSERT_EQ(SetEvent(event.get()), 1u);
  // Let go only after the suspension and the signal are in place, so both waits meet a suspended
  // thread and a signalled event.
  g_stage = 2;
  // The zero-timeout wait never blocks, even for a suspended thread; the timed
  // wait is where the suspension takes hold, though its event is signalled.
  ASSERT_TRUE(Eventually([] { return g_zero_wait_result == kWaitObject0; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Had the timed wait returned, the worker would have set stage 3.
  EXPECT_EQ(g_stage, 2) << "the suspended thread went past its timed wait";

  EXPECT_EQ(ResumeThread(worker.get()), 1u);
  EXPECT_EQ(WaitForSingleObject(worker.get(), kBoundedWaitMs), kWaitObject0);
  EXPECT_EQ(g_timed_wait_result, kWaitObject0);
}

TEST_F(ThreadTest, CallsRefuseBadThreadsAndArguments) {
  OwnedHandle event(CreateEventA(0, 0, 0, 0));
  // A valid handle that is not a thread, a zero handle and an unknown one.
  for (uint32_t handle : {event.get(), 0u, 0x12345678u}) {
    SCOPED_TRACE(handle);
    SetLastError(0);
    EXPECT_EQ(ResumeThread(handle), kSuspendCountFailed);
    EXPECT_EQ(SuspendThread(handle), kSuspendCountFailed);
    EXPECT_EQ(XSetThreadProcessor(handle, 1), 0xFFFFFFFFu);
    EXPECT_EQ(GetExitCodeThread(handle, Scratch<be_u32>()), 0u);
    EXPECT_EQ(SetThreadPriority(handle, 1), 0u);
    EXPECT_EQ(GetThreadPriority(handle), kThreadPriorityErrorReturn);
    EXPECT_EQ(GetLastError(), kErrorInvalidHandle);
  }

  SetLastError(0);
  EXPECT_EQ(CreateThread(0, 0, 0, 0, 0, Scratch<be_u32>()), 0u);
  EXPECT_EQ(GetLastError(), kErrorInvalidParameter);
  // The entry is valid here, so it is the 16 MiB stack request that fails, as lack of memory.
  EXPECT_EQ(CreateThread(0, 0x01000000, GuestAddressOf<&SuspendingWorker>(), 0, 0, Scratch<be_u32>()), 0u);
  EXPECT_EQ(GetLastError(), kErrorNotEnoughMemory);
  // Processor numbers start at 0, so the count itself is the first one out of range.
  EXPECT_EQ(XSetThreadProcessor(GetCurrentThread(), kHardwareThreadCount), 0xFFFFFFFFu);
  EXPECT_EQ(GetLastError(), kErrorInvalidParameter);
  EXPECT_EQ(SetThreadPriority(GetCurrentThread(), 3), 0u);
  EXPECT_EQ(GetLastError(), kErrorInvalidParameter);
}

TEST_F(ThreadTest, NoStackLeftIsAFailedCallNotAFatalError) {
  // Takes stacks until none is left, so that the CreateThread call below finds none.
  std::vector<vela::GuestStack> taken;
  while (std::optional<vela::GuestStack> stack = vela::TryAcquireGuestStack(0x1000)) taken.push_back(*stack);
  SetLastError(0);
  // The checks from here on do not end the test on failure, so the stacks are always given back
  // for later tests.
  EXPECT_EQ(Start(GuestAddressOf<&SuspendingWorker>(), 0), 0u);
  EXPECT_EQ(GetLastError(), kErrorNotEnoughMemory);
  for (const vela::GuestStack& stack : taken) vela::ReleaseGuestStack(stack);
}

TEST_F(ThreadTest, ProcessorAndPriorityAreRecordedPerThread) {
  // Kept suspended so that the settings are made before its start routine runs.
  OwnedHandle worker(Start(GuestAddressOf<&SuspendingWorker>(), 0, kCreateSuspended));
  // Returns the previous processor: 0 at first, then the 2 set here.
  EXPECT_EQ(XSetThreadProcessor(worker.get(), 2), 0u);
  EXPECT_EQ(XSetThreadProcessor(worker.get(), 4), 2u);
  EXPECT_EQ(SetThreadPriority(worker.get(), 15), 1u);
  EXPECT_EQ(GetThreadPriority(worker.get()), 15);
  // The worker's 15 must not show up on the test's own thread.
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), 0);

  // Starts the worker, which then suspends itself; the second resume lets it finish, so no thread
  // is left behind.
  ResumeThread(worker.get());
  ASSERT_TRUE(Eventually([&] { return ResumeThread(worker.get()) == 1; }));
  EXPECT_EQ(WaitForSingleObject(worker.get(), kBoundedWaitMs), kWaitObject0);
}

}  // namespace
}  // namespace korvend::xapi
