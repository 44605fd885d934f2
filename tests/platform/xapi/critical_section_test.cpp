/*
 * Checks ownership, recursion and exclusion of the critical section calls on one record in guest
 * scratch memory. The main test takes two levels on its own thread and probes from helper threads,
 * because a further attempt by the owner would succeed and say nothing about exclusion.
 */
#include "platform/xapi/critical_section.h"
#include "platform/xapi/thread_control.h"
#include "tests/platform/xapi/xapi_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace korvend::xapi {
namespace {

using CriticalSectionTest = XapiTest;

// Joins before returning, so `result` can be captured by reference. A successful entry is left on
// the same thread, since a leave by a non-owner changes nothing.
uint32_t TryEnterOnAnotherThread(GuestPtr<CriticalSection> section) {
  uint32_t result = 0;
  std::thread([&] {
    result = RtlTryEnterCriticalSection(section);
    if (result) RtlLeaveCriticalSection(section);
  }).join();
  return result;
}

TEST_F(CriticalSectionTest, OwnerEntersRecursivelyAndOthersWaitForTheLastLeave) {
  GuestPtr<CriticalSection> section(kScratchAddress + 0x800);
  // Dirty bytes show that the free state checked below comes from the initialise call.
  std::memset(static_cast<void*>(section.get()), 0xCD, sizeof(CriticalSection));
  RtlInitializeCriticalSection(section);
  EXPECT_EQ(section->lock_count.get(), -1);
  EXPECT_EQ(section->owning_thread.get(), 0u);

  RtlEnterCriticalSection(section);
  EXPECT_EQ(RtlTryEnterCriticalSection(section), 1u);
  EXPECT_EQ(section->recursion_count.get(), 2);
  EXPECT_EQ(section->owning_thread.get(), GetCurrentThreadId());
  EXPECT_EQ(TryEnterOnAnotherThread(section), 0u);

  // A leave by a thread that does not own it changes nothing.
  std::thread([&] { RtlLeaveCriticalSection(section); }).join();
  EXPECT_EQ(section->recursion_count.get(), 2);

  std::atomic<bool> entered{false};
  std::thread blocked([&] {
    RtlEnterCriticalSection(section);
    entered = true;
    RtlLeaveCriticalSection(section);
  });
  // First of two leaves: the count drops from 2 to 1, so `blocked` still may not enter.
  RtlLeaveCriticalSection(section);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(entered) << "entered while the owner still held one level";
  RtlLeaveCriticalSection(section);
  EXPECT_TRUE(Eventually([&] { return entered.load(); }));
  blocked.join();

  // `blocked` has entered and left by now, so the record must be back in its free state.
  EXPECT_EQ(section->lock_count.get(), -1);
  EXPECT_EQ(section->owning_thread.get(), 0u);
  EXPECT_EQ(TryEnterOnAnotherThread(section), 1u);
}

TEST_F(CriticalSectionTest, NullRecordIsIgnored) {
  RtlInitializeCriticalSection(GuestPtr<CriticalSection>());
  RtlEnterCriticalSection(GuestPtr<CriticalSection>());
  RtlLeaveCriticalSection(GuestPtr<CriticalSection>());
  EXPECT_EQ(RtlTryEnterCriticalSection(GuestPtr<CriticalSection>()), 0u);
}

}  // namespace
}  // namespace korvend::xapi
