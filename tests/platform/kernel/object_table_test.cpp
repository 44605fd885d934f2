/*
 * Checks the kernel's handle table: a handle leads to its object until it is closed, unknown
 * values are refused, and handles made on several threads at once stay distinct. BorrowHandle
 * gives a raw pointer and LookupHandle a shared one, so the tests put the same handle through both
 * and expect them to agree.
 */
#include "platform/kernel/object_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace korvend::kernel {
namespace {

TEST(ObjectTableTest, ClosedHandleIsRefusedEvenRightAfterThisThreadBorrowedIt) {
  auto object = std::make_shared<KernelObject>();
  uint32_t handle = CreateHandle(object);
  uint32_t neighbour = CreateHandle(std::make_shared<KernelObject>(ObjectType::kEvent));

  // Borrowing first matters: if the thread remembered this result, the borrow after the close
  // could still return the old object.
  EXPECT_EQ(BorrowHandle(handle), object.get());
  EXPECT_TRUE(CloseKernelHandle(handle));
  EXPECT_EQ(BorrowHandle(handle), nullptr);
  EXPECT_EQ(LookupHandle(handle), nullptr);
  EXPECT_FALSE(CloseKernelHandle(handle));

  // Closing one handle must leave the handle made next to it usable and still naming an object of
  // its own type.
  ASSERT_NE(BorrowHandle(neighbour), nullptr);
  EXPECT_EQ(BorrowHandle(neighbour)->type(), ObjectType::kEvent);
  EXPECT_TRUE(CloseKernelHandle(neighbour));
}

TEST(ObjectTableTest, NamesNeverHandedOutAreRefused) {
  uint32_t handle = CreateHandle(std::make_shared<KernelObject>());
  // The values derived from the live handle are near misses: one and two above it, and 400,000
  // above it, far past what this test has created.
  for (uint32_t name : {0u, 4u, 0xF8000000u, 0xFFFFFFFEu, 0xFFFFFFFCu, handle + 1, handle + 2, handle + 4 * 100'000}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LookupHandle(name), nullptr);
    EXPECT_EQ(BorrowHandle(name), nullptr);
    EXPECT_FALSE(CloseKernelHandle(name));
  }
  EXPECT_TRUE(CloseKernelHandle(handle));
}

// Enough handles from several threads at once that the table grows while
// others read it.
TEST(ObjectTableTest, HandlesMadeOnManyThreadsAreDistinctAndNameTheirObjects) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 1500;
  // Both vectors get their full size before the threads start, and each thread touches just its
  // own element, so no lock is needed. The 8 threads make 12,000 handles together.
  std::vector<std::vector<uint32_t>> made(kThreads);
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        auto object = std::make_shared<KernelObject>();
        uint32_t handle = CreateHandle(object);
        made[t].push_back(handle);
        if (BorrowHandle(handle) != object.get() || LookupHandle(handle) != object) ++wrong[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  std::vector<uint32_t> all;
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(wrong[t], 0) << "thread " << t;
    all.insert(all.end(), made[t].begin(), made[t].end());
  }
  // Sorting brings equal handles side by side, which is what adjacent_find needs to detect a
  // duplicate.
  std::ranges::sort(all);
  EXPECT_EQ(std::ranges::adjacent_find(all), all.end()) << "a handle was handed out twice";
  for (uint32_t handle : all) EXPECT_TRUE(CloseKernelHandle(handle));
}

}  // namespace
}  // namespace korvend::kernel
