/*
 * Checks the results and last errors of waits on events, mutants, semaphores and threads, mostly
 * with zero time-outs so that the state of an object can be probed without blocking. A successful
 * probe can itself change the object: it takes a mutant, a semaphore count or an auto-reset
 * signal, so the order of the checks within a test matters. Handle arrays go through guest memory,
 * while mutant ownership is tested from short-lived host threads that are joined before their
 * results are read.
 */
#include "platform/xapi/event.h"
#include "platform/xapi/last_error.h"
#include "platform/xapi/mutant.h"
#include "platform/xapi/semaphore.h"
#include "platform/xapi/thread_control.h"
#include "platform/xapi/wait.h"
#include "tests/platform/xapi/xapi_test_support.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <thread>
#include <vector>

namespace korvend::xapi {
namespace {

using WaitTest = XapiTest;

// A mutant whose owner ended while owning it.
uint32_t AbandonedMutant() {
  uint32_t mutant = CreateMutexA(0, 0, 0);
  // Ownership is abandoned by the thread's end, so the join is what guarantees that the mutant is
  // already abandoned when the handle is returned.
  std::thread([mutant] { EXPECT_EQ(WaitForSingleObject(mutant, 0), kWaitObject0); }).join();
  return mutant;
}

// Gives a handle value that was valid once, for testing how calls treat a stale handle. The event
// is created signalled, so a wait that still reached it would succeed rather than time out.
uint32_t ClosedEvent() {
  uint32_t event = CreateEventA(0, 1, 1, 0);
  EXPECT_EQ(CloseHandle(event), 1u);
  return event;
}

// Writes the handles to guest memory for WaitForMultipleObjects; arrays of
// different `slot`s live side by side.
GuestPtr<be_u32> HandleArray(std::initializer_list<uint32_t> handles, uint32_t slot = 0) {
  // Slot 0 starts at offset 0x100, clear of the words that Scratch hands out from the start of the
  // page for low slots. Slots are 0x100 bytes apart, room for 64 four-byte handles, so slot 2
  // occupies 0x300 to 0x3FF.
  GuestPtr<be_u32> array(kScratchAddress + 0x100 * (slot + 1));
  uint32_t i = 0;
  for (uint32_t handle : handles) array[i++] = handle;
  return array;
}

TEST_F(WaitTest, SingleWaitsGiveTheConsoleResults) {
  OwnedHandle signalled(CreateEventA(0, 1, 1, 0));
  OwnedHandle unsignalled(CreateEventA(0, 1, 0, 0));
  OwnedHandle abandoned(AbandonedMutant());
  struct Case {
    const char* what;
    uint32_t handle;
    uint32_t timeout_ms;
    uint32_t result;
    uint32_t error;  // checked for kWaitFailed only
  };
  // The cases run in order and share objects: the first wait on the abandoned mutant takes it,
  // which is why the second, made by the same thread, reports a plain success. The unknown and
  // null handles use an infinite time-out, so they must be refused before any blocking starts.
  const Case cases[] = {
      {"signalled event", signalled.get(), 0, kWaitObject0, 0},
      {"signalled event, infinite time-out", signalled.get(), kInfinite, kWaitObject0, 0},
      {"unsignalled event", unsignalled.get(), 10, kWaitTimeout, 0},
      {"abandoned mutant", abandoned.get(), 0, kWaitAbandoned0, 0},
      {"the same mutant, now owned by the waiter", abandoned.get(), 0, kWaitObject0, 0},
      {"closed handle", ClosedEvent(), 0, kWaitFailed, kErrorInvalidHandle},
      {"unknown handle", 0x12345678, kInfinite, kWaitFailed, kErrorInvalidHandle},
      {"null handle", 0, kInfinite, kWaitFailed, kErrorInvalidHandle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    EXPECT_EQ(WaitForSingleObject(c.handle, c.timeout_ms), c.result);
    if (c.result == kWaitFailed) {
      EXPECT_EQ(GetLastError(), c.error);
    }
  }
}

TEST_F(WaitTest, AbandonmentIsReportedWithTheMutantsIndex) {
  OwnedHandle unsignalled(CreateEventA(0, 1, 0, 0));
  OwnedHandle abandoned(AbandonedMutant());

  // The event at index 0 is not signalled, so the wait is satisfied by the mutant at index 1 and
  // the result is kWaitAbandoned0 + 1.
  EXPECT_EQ(WaitForMultipleObjects(2, HandleArray({unsignalled.get(), abandoned.get()}), 0, 0), kWaitAbandoned0 + 1);
  // The waiter now owns it: the abandonment is reported once.
  EXPECT_EQ(ReleaseMutex(abandoned.get()), 1u);
  EXPECT_EQ(WaitForMultipleObjects(2, HandleArray({unsignalled.get(), abandoned.get()}), 0, 0), kWaitObject0 + 1);
}

TEST_F(WaitTest, WaitForAnyTakesTheLowestSignalledIndex) {
  OwnedHandle first(CreateEventA(0, 0, 0, 0));
  OwnedHandle second(CreateEventA(0, 0, 1, 0));
  OwnedHandle third(CreateEventA(0, 0, 1, 0));
  GuestPtr<be_u32> handles = HandleArray({first.get(), second.get(), third.get()});

  // All three events are auto-reset, so each success uses up one signal. The first wait takes
  // index 1, the second finds only index 2 left, and the third finds nothing.
  EXPECT_EQ(WaitForMultipleObjects(3, handles, 0, 0), kWaitObject0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(3, handles, 0, 0), kWaitObject0 + 2);
  EXPECT_EQ(WaitForMultipleObjects(3, handles, 0, 0), kWaitTimeout);
}

TEST_F(WaitTest, WaitForAllTakesNothingUntilEveryObjectIsReady) {
  OwnedHandle auto_event(CreateEventA(0, 0, 1, 0));
  OwnedHandle semaphore(CreateSemaphoreA(0, 1, 1, 0));
  OwnedHandle gate(CreateEventA(0, 1, 0, 0));
  GuestPtr<be_u32> handles = HandleArray({auto_event.get(), semaphore.get(), gate.get()});

  // The gate is unsignalled, so both waits must fail, one at once and one after blocking for 20
  // ms. Had either kept the event's signal or the semaphore's single count, the waiter below could
  // not succeed.
  EXPECT_EQ(WaitForMultipleObjects(3, handles, 1, 0), kWaitTimeout);
  EXPECT_EQ(WaitForMultipleObjects(3, handles, 1, 20), kWaitTimeout);

  // A waiter for all of them is released when the last one becomes ready.
  uint32_t result = 0;
  std::thread waiter([&] { result = WaitForMultipleObjects(3, handles, 1, kBoundedWaitMs); });
  // Gives the waiter time to block. The result does not depend on it, because the gate is
  // manual-reset and stays signalled for a waiter that arrives late.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(SetEvent(gate.get()), 1u);
  waiter.join();
  EXPECT_EQ(result, kWaitObject0);

  // It took the auto-reset signal and the count, not the manual-reset signal.
  EXPECT_EQ(WaitForSingleObject(auto_event.get(), 0), kWaitTimeout);
  EXPECT_EQ(WaitForSingleObject(semaphore.get(), 0), kWaitTimeout);
  EXPECT_EQ(WaitForSingleObject(gate.get(), 0), kWaitObject0);
}

TEST_F(WaitTest, WaitForMultipleObjectsRefusesBadArguments) {
  OwnedHandle event(CreateEventA(0, 1, 1, 0));
  struct Case {
    const char* what;
    uint32_t count;
    GuestPtr<be_u32> handles;
    uint32_t wait_all;
    uint32_t error;
  };
  // Every array is written while this table is built, before the first wait runs, so arrays with
  // different contents need different slots. The first two cases can share slot 0 because they
  // write the same handle there.
  const Case cases[] = {
      {"no objects", 0, HandleArray({event.get()}, 0), 0, kErrorInvalidParameter},
      {"more than 64 objects", kMaximumWaitObjects + 1, HandleArray({event.get()}, 0), 0, kErrorInvalidParameter},
      {"null array", 1, GuestPtr<be_u32>(), 0, kErrorInvalidParameter},
      {"one object twice in a wait for all", 2, HandleArray({event.get(), event.get()}, 1), 1, kErrorInvalidParameter},
      {"an unknown handle after a good one", 2, HandleArray({event.get(), 0x12345678}, 2), 0, kErrorInvalidHandle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    // With an infinite time-out a bad argument has to be detected up front. The last case also
    // shows that a signalled object at index 0 does not hide the bad handle behind it.
    EXPECT_EQ(WaitForMultipleObjects(c.count, c.handles, c.wait_all, kInfinite), kWaitFailed);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

TEST_F(WaitTest, ZeroTimeoutsNeverBlock) {
  OwnedHandle event(CreateEventA(0, 0, 0, 0));
  OwnedHandle semaphore(CreateSemaphoreA(0, 0, 1, 0));
  OwnedHandle mutant(CreateMutexA(0, 1, 0));  // owned by this thread until the end of the test

  // The waits run on another thread because this one owns the mutant and would simply acquire it
  // again. The handles are captured by value, so a thread left stuck past the bound does not refer
  // to this test's locals.
  EXPECT_TRUE(FinishesOnAnotherThread([e = event.get(), s = semaphore.get(), m = mutant.get()] {
    // GetCurrentThread: the waiting thread itself, which has not ended.
    for (uint32_t handle : {e, s, m, GetCurrentThread()}) {
      EXPECT_EQ(WaitForSingleObject(handle, 0), kWaitTimeout) << handle;
    }
    EXPECT_EQ(WaitForMultipleObjects(3, HandleArray({e, s, m}), 1, 0), kWaitTimeout);
  }));
}

TEST_F(WaitTest, MutantsAreRecursiveAndOnlyTheirOwnerReleasesThem) {
  // Creation with initial ownership counts as the first hold and the wait below as the second, so
  // two releases are needed before another thread can take the mutant.
  OwnedHandle mutant(CreateMutexA(0, 1, 0));
  EXPECT_EQ(WaitForSingleObject(mutant.get(), 0), kWaitObject0);  // owned twice now

  // The thread ends right after its wait, so a success here leaves the mutant abandoned. The first
  // use expects a time-out and changes nothing; the last one relies on the abandonment.
  auto other_thread_waits = [&] {
    uint32_t result = 0;
    std::thread([&] { result = WaitForSingleObject(mutant.get(), 0); }).join();
    return result;
  };
  uint32_t release_by_other = 0;
  uint32_t error_of_other = 0;
  std::thread([&] {
    release_by_other = ReleaseMutex(mutant.get());
    // Read on the thread that made the failing call, since the last error is kept per thread.
    error_of_other = GetLastError();
  }).join();
  EXPECT_EQ(release_by_other, 0u);
  EXPECT_EQ(error_of_other, kErrorNotOwner);

  EXPECT_EQ(ReleaseMutex(mutant.get()), 1u);
  EXPECT_EQ(other_thread_waits(), kWaitTimeout) << "one release of two freed the mutant";
  EXPECT_EQ(ReleaseMutex(mutant.get()), 1u);
  SetLastError(0);
  EXPECT_EQ(ReleaseMutex(mutant.get()), 0u);
  EXPECT_EQ(GetLastError(), kErrorNotOwner);
  // The other thread takes it and ends owning it.
  EXPECT_EQ(other_thread_waits(), kWaitObject0);
  EXPECT_EQ(WaitForSingleObject(mutant.get(), 0), kWaitAbandoned0);
}

TEST_F(WaitTest, MutantExcludesThreadsThatSpinWithZeroTimeouts) {
  // The heap locks' pattern: retry a zero-timeout wait until it succeeds.
  OwnedHandle mutant(CreateMutexA(0, 0, 0));
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  int shared_count = 0;  // plain on purpose: only the mutant keeps it whole
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        // A failed probe returns at once, so the threads contend by spinning. If two ever got in
        // together, an increment could be lost and the total would fall short of 4 * 2000 = 8000.
        while (WaitForSingleObject(mutant.get(), 0) != kWaitObject0) {
        }
        shared_count = shared_count + 1;
        ReleaseMutex(mutant.get());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(shared_count, kThreads * kRounds);
}

TEST_F(WaitTest, SemaphoreCountStaysWithinItsMaximum) {
  // The refused pairs are an initial count above the maximum, a maximum of zero and a negative
  // initial count.
  for (auto [initial, maximum] : {std::pair{2, 1}, std::pair{0, 0}, std::pair{-1, 1}}) {
    SetLastError(0);
    EXPECT_EQ(CreateSemaphoreA(0, initial, maximum, 0), 0u) << initial << " of " << maximum;
    EXPECT_EQ(GetLastError(), kErrorInvalidParameter);
  }

  OwnedHandle semaphore(CreateSemaphoreA(0, 1, 3, 0));
  GuestPtr<be_i32> previous = Scratch<be_i32>();
  // The count goes from 1 to 1 + 2 = 3, exactly the maximum, and the out-parameter receives the
  // count from before the release.
  EXPECT_EQ(ReleaseSemaphore(semaphore.get(), 2, previous), 1u);
  EXPECT_EQ(previous->get(), 1);
  *previous = -7;
  // One more would make 4 of 3, so the release is refused. The -7 stored beforehand shows that a
  // refused release leaves the out-parameter unwritten.
  EXPECT_EQ(ReleaseSemaphore(semaphore.get(), 1, previous), 0u);
  EXPECT_EQ(GetLastError(), kErrorTooManyPosts);
  EXPECT_EQ(previous->get(), -7);
  EXPECT_EQ(ReleaseSemaphore(semaphore.get(), 0, previous), 0u);
  EXPECT_EQ(GetLastError(), kErrorInvalidParameter);

  // Exactly three waits succeed, which shows that the refused releases added nothing. The count is
  // then 0, so releasing 3 at once fits again, this time with a null out-parameter.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(WaitForSingleObject(semaphore.get(), 0), kWaitObject0) << i;
  EXPECT_EQ(WaitForSingleObject(semaphore.get(), 0), kWaitTimeout);
  EXPECT_EQ(ReleaseSemaphore(semaphore.get(), 3, GuestPtr<be_i32>()), 1u);
}

TEST_F(WaitTest, ManualResetEventsStaySignalledAndAutoResetEventsReleaseOneWait) {
  OwnedHandle manual(CreateEventA(0, 1, 0, 0));
  OwnedHandle automatic(CreateEventA(0, 0, 0, 0));

  uint32_t result = 0;
  std::thread waiter([&] { result = WaitForSingleObject(automatic.get(), kBoundedWaitMs); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(SetEvent(automatic.get()), 1u);
  waiter.join();
  EXPECT_EQ(result, kWaitObject0);
  // The blocked waiter consumed the only signal, so the event must read as unsignalled without a
  // ResetEvent.
  EXPECT_EQ(WaitForSingleObject(automatic.get(), 0), kWaitTimeout);

  ASSERT_EQ(SetEvent(manual.get()), 1u);
  EXPECT_EQ(WaitForSingleObject(manual.get(), 0), kWaitObject0);
  EXPECT_EQ(WaitForSingleObject(manual.get(), 0), kWaitObject0);
  ASSERT_EQ(ResetEvent(manual.get()), 1u);
  EXPECT_EQ(WaitForSingleObject(manual.get(), 0), kWaitTimeout);

  // A live handle to another kind of object is refused with the same error as a handle that does
  // not exist.
  OwnedHandle not_an_event(CreateSemaphoreA(0, 0, 1, 0));
  SetLastError(0);
  EXPECT_EQ(SetEvent(not_an_event.get()), 0u);
  EXPECT_EQ(GetLastError(), kErrorInvalidHandle);
}

TEST_F(WaitTest, CloseHandleClosesEachHandleOnce) {
  uint32_t event = CreateEventA(0, 1, 1, 0);
  EXPECT_EQ(CloseHandle(event), 1u);
  // The list covers a second close of the same handle, the null handle and a value that was never
  // handed out.
  for (uint32_t handle : {event, 0u, 0x12345678u}) {
    SetLastError(0);
    EXPECT_EQ(CloseHandle(handle), 0u) << handle;
    EXPECT_EQ(GetLastError(), kErrorInvalidHandle);
  }
}

}  // namespace
}  // namespace korvend::xapi
