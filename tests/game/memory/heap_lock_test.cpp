#include "game/memory/heap_lock.h"

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/memory/xmem_alloc.h"
#include "heap_set_test_support.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xapi/mutant.h"
#include "platform/xapi/thread_control.h"
#include "platform/xapi/wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace korvend::core {
namespace {

using HeapLocks = HeapSetTest;

// What another thread sees of the lock's mutex: 0 when it could take it.
uint32_t WaitFromAnotherThread(uint32_t mutex) {
  uint32_t result = 0;
  std::thread other([&] {
    result = xapi::WaitForSingleObject(mutex, 0);
    if (result == xapi::kWaitObject0) xapi::ReleaseMutex(mutex);
  });
  other.join();
  return result;
}

// Runs `body` on a guest thread of its own; false when it has not finished in
// time. A thread that hangs cannot be stopped and is left behind.
bool FinishesInTime(std::function<void()> body) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  std::thread([done, body = std::move(body)] {
    GuestThreadContext context;
    body();
    done->set_value();
  }).detach();
  return finished.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

TEST_F(HeapLocks, TheOwnerEntersAgainAndLeavesAsOftenAsItEntered) {
  HeapLock& lock = HeapLockOfSlot(kGameHeapSlot);
  bool finished = FinishesInTime([&] {
    AcquireHeapLock(lock, 2);
    // The heap set takes the same lock inside.
    uint32_t block = AllocFromHeap(kGameHeapSlot, 64, 0, 0);
    EXPECT_NE(block, 0u);
    FreeToHeap(kGameHeapSlot, block);
    EXPECT_EQ(lock.owner_thread, xapi::GetCurrentThreadId());
    EXPECT_EQ(lock.depth, 1u);
    EXPECT_EQ(WaitFromAnotherThread(lock.mutex), xapi::kWaitTimeout);
    EXPECT_TRUE(ReleaseHeapLock(lock));
  });
  ASSERT_TRUE(finished) << "a thread that entered its own heap lock again hung";
  EXPECT_EQ(lock.owner_thread, 0u);
  EXPECT_EQ(lock.depth, 0u);
  EXPECT_EQ(WaitFromAnotherThread(lock.mutex), xapi::kWaitObject0);
}

TEST_F(HeapLocks, ALockWhoseOwnerEndedIsTakenOver) {
  HeapLock& lock = HeapLockOfSlot(kPhysicalHeapSlot);
  std::thread([&] { AcquireHeapLock(lock, 1); }).join();  // ends holding the lock
  bool finished = FinishesInTime([] {
    uint32_t block = AllocFromHeap(kPhysicalHeapSlot, 64, 0, 0);
    EXPECT_NE(block, 0u);
    FreeToHeap(kPhysicalHeapSlot, block);
  });
  ASSERT_TRUE(finished) << "a lock abandoned by its owner was never taken again";
  EXPECT_EQ(lock.owner_thread, 0u);
  EXPECT_EQ(WaitFromAnotherThread(lock.mutex), xapi::kWaitObject0);
}

TEST_F(HeapLocks, OnlyTheOwnerCanRelease) {
  HeapLock& lock = HeapLockOfSlot(kGpuHeapSlot);
  EXPECT_FALSE(ReleaseHeapLock(lock));  // held by nobody
  AcquireHeapLock(lock, 0);
  bool released_elsewhere = true;
  std::thread other([&] { released_elsewhere = ReleaseHeapLock(lock); });
  other.join();
  EXPECT_FALSE(released_elsewhere);
  EXPECT_EQ(lock.owner_thread, xapi::GetCurrentThreadId());
  EXPECT_TRUE(ReleaseHeapLock(lock));
  EXPECT_EQ(WaitFromAnotherThread(lock.mutex), xapi::kWaitObject0);
}

// The heap's lock and a wait on its mutex through the handle are one lock:
// a thread blocked on the handle gets it when the heap lets go, and the heap
// set waits while that thread holds it.
TEST_F(HeapLocks, TheHeapAndAWaitOnItsMutexTakeTurns) {
  HeapLock& lock = HeapLockOfSlot(kGameHeapSlot);
  const uint32_t mutex = lock.mutex;
  AcquireHeapLock(lock, 2);

  std::promise<uint32_t> taken;
  std::future<uint32_t> waited = taken.get_future();
  std::promise<void> let_go;
  std::thread holder([&, done = let_go.get_future()] {
    taken.set_value(xapi::WaitForSingleObject(mutex, xapi::kInfinite));
    done.wait();
    xapi::ReleaseMutex(mutex);
  });
  EXPECT_EQ(waited.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
      << "the mutex was taken while the heap held its lock";
  EXPECT_TRUE(ReleaseHeapLock(lock));
  ASSERT_EQ(waited.wait_for(std::chrono::seconds(10)), std::future_status::ready)
      << "the heap's release did not hand the mutex to the thread waiting on it";
  EXPECT_EQ(waited.get(), xapi::kWaitObject0);

  std::future<uint32_t> allocated = std::async(std::launch::async, [] {
    GuestThreadContext context;
    uint32_t block = AllocFromHeap(kGameHeapSlot, 64, 0, 0);
    FreeToHeap(kGameHeapSlot, block);
    return block;
  });
  EXPECT_EQ(allocated.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
      << "the heap set allocated while another thread held its mutex";
  let_go.set_value();
  holder.join();
  ASSERT_EQ(allocated.wait_for(std::chrono::seconds(10)), std::future_status::ready)
      << "the heap set never took its lock back";
  EXPECT_NE(allocated.get(), 0u);
  EXPECT_EQ(lock.owner_thread, 0u);
  EXPECT_EQ(WaitFromAnotherThread(mutex), xapi::kWaitObject0);
}

TEST(HeapLockDeathTest, AMutexThatWasNotCreatedIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(RequireHeapLockMutex(2, 0), "heap lock 2: CreateMutexA failed");
  EXPECT_EQ(RequireHeapLockMutex(2, 0x1234), 0x1234u);
}

TEST(HeapLockDeathTest, ABrokenMutexIsFatalInsteadOfASilentSpin) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  HeapLock lock{};  // mutex handle 0: never created
  EXPECT_DEATH(AcquireHeapLock(lock, 1), "heap lock 1: waiting on mutex 0x00000000 failed \\(error 6\\)");
}

// Eight threads allocate and free through every slot and XMemAlloc at once.
// Each fills its blocks with its own byte and checks it before the free, so a
// block handed to two threads shows; at the end every heap must be exactly as
// it was.
constexpr int kThreadCount = 8;
constexpr int kRoundsPerThread = 1000;
constexpr size_t kLiveBlocks = 12;

struct LiveBlock {
  uint32_t address;
  uint32_t size;
  uint32_t slot;  // kHeapSlotCount: taken with XMemAlloc
};

uint32_t NextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

bool HoldsOnly(const LiveBlock& block, uint8_t fill) {
  const uint8_t* bytes = static_cast<const uint8_t*>(vela::GuestMemory::HostAddress(block.address));
  for (uint32_t i = 0; i < block.size; ++i) {
    if (bytes[i] != fill) return false;
  }
  return true;
}

void Release(const LiveBlock& block) {
  if (block.slot == kHeapSlotCount) {
    XMemFree(block.address, 0);
  } else {
    FreeToHeap(block.slot, block.address);
  }
}

// Returns the number of blocks whose contents another thread overwrote.
int AllocateAndFree(int thread_index, std::latch& start) {
  GuestThreadContext context;
  start.arrive_and_wait();
  uint8_t fill = static_cast<uint8_t>(0x10 + thread_index);
  uint32_t random = 0x9E3779B9u * (thread_index + 1);
  std::vector<LiveBlock> live;
  int overwritten = 0;
  auto release_one = [&](size_t index) {
    if (!HoldsOnly(live[index], fill)) ++overwritten;
    Release(live[index]);
    live.erase(live.begin() + static_cast<std::ptrdiff_t>(index));
  };
  for (int round = 0; round < kRoundsPerThread; ++round) {
    if (live.size() == kLiveBlocks) release_one(NextRandom(random) % live.size());
    uint32_t size = 1 + NextRandom(random) % 2048;
    uint32_t slot = NextRandom(random) % (kHeapSlotCount + 1);
    uint32_t address = slot == kHeapSlotCount ? XMemAlloc(size, 0x80000000u | (NextRandom(random) % 0x40) << 24)
                                              : AllocFromHeap(slot, size, 0, 0);
    if (address == 0) continue;
    std::memset(vela::GuestMemory::HostAddress(address), fill, size);
    live.push_back({address, size, slot});
  }
  while (!live.empty()) release_one(live.size() - 1);
  return overwritten;
}

TEST_F(HeapLocks, EightThreadsLeaveEveryHeapAsTheyFoundIt) {
  auto before = UsageOfAllHeaps();
  std::vector<int> overwritten(kThreadCount, 0);
  std::latch start(kThreadCount);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreadCount; ++i) threads.emplace_back([&, i] { overwritten[i] = AllocateAndFree(i, start); });
  for (std::thread& thread : threads) thread.join();

  for (int i = 0; i < kThreadCount; ++i) EXPECT_EQ(overwritten[i], 0) << "thread " << i;
  EXPECT_EQ(UsageOfAllHeaps(), before);
  for (const HeapLock& lock : *gHeapLocks) {
    EXPECT_EQ(lock.owner_thread, 0u);
    EXPECT_EQ(lock.depth, 0u);
  }
}

}  // namespace
}  // namespace korvend::core
