/*
 * Exercises thread-local slots through their whole life: allocation, reads and writes from two
 * threads, freeing, and reuse of the freed index. The second test counts how many indexes can be
 * taken in total, so it depends on the first one having given its index back.
 */
#include "platform/xapi/last_error.h"
#include "platform/xapi/tls.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace korvend::xapi {
namespace {

TEST(TlsTest, ValuesArePerThreadAndAReallocatedIndexReadsZero) {
  uint32_t index = TlsAlloc();
  ASSERT_LT(index, kTlsSlotCount);
  ASSERT_EQ(TlsSetValue(index, 5), 1u);

  uint32_t other_first_read = 0xDEAD;
  uint32_t other_error = 0xDEAD;
  uint32_t other_second_read = 0;
  std::thread([&] {
    // A stale error is planted first, so finding success afterwards shows that the read itself
    // cleared it; that is how a caller tells a stored 0 from a failure.
    SetLastError(kErrorInvalidHandle);
    other_first_read = TlsGetValue(index);
    other_error = GetLastError();
    TlsSetValue(index, 9);
    other_second_read = TlsGetValue(index);
  }).join();
  EXPECT_EQ(other_first_read, 0u);
  EXPECT_EQ(other_error, kErrorSuccess) << "a stored 0 must read as success";
  EXPECT_EQ(other_second_read, 9u);
  EXPECT_EQ(TlsGetValue(index), 5u);

  ASSERT_EQ(TlsFree(index), 1u);
  for (auto call : {+[](uint32_t i) { return TlsFree(i); }, +[](uint32_t i) { return TlsGetValue(i); },
                    +[](uint32_t i) { return TlsSetValue(i, 1); }}) {
    SetLastError(0);
    EXPECT_EQ(call(index), 0u);
    EXPECT_EQ(GetLastError(), kErrorInvalidParameter);
  }
  EXPECT_EQ(TlsGetValue(kTlsSlotCount), 0u);
  EXPECT_EQ(GetLastError(), kErrorInvalidParameter);

  ASSERT_EQ(TlsAlloc(), index) << "the lowest free index comes back";
  EXPECT_EQ(TlsGetValue(index), 0u) << "a value of the freed slot leaked into the new one";
  EXPECT_EQ(TlsFree(index), 1u);
}

TEST(TlsTest, AllocRunsOutAfter64Indexes) {
  std::vector<uint32_t> taken;
  // The size bound admits one entry beyond kTlsSlotCount, so an allocator that never runs out
  // fails the size check instead of looping forever.
  for (uint32_t index; (index = TlsAlloc()) != kTlsOutOfIndexes && taken.size() <= kTlsSlotCount;) taken.push_back(index);

  EXPECT_EQ(taken.size(), kTlsSlotCount);
  EXPECT_EQ(std::set<uint32_t>(taken.begin(), taken.end()).size(), taken.size());
  EXPECT_EQ(GetLastError(), kErrorNoMoreItems);
  for (uint32_t index : taken) EXPECT_EQ(TlsFree(index), 1u);
}

}  // namespace
}  // namespace korvend::xapi
