/*
 * Checks XMemSet and XMemCpy on guest memory: the exact range written, the returned destination,
 * copies between two kinds of memory and overlapping copies. The fixture commits 0x2000 bytes
 * before a test and releases them after it. The functions under test take guest addresses, while
 * GuestBytes and WriteCountingBytes reach the same bytes through host pointers.
 */
#include "platform/kernel/physical_memory.h"
#include "platform/kernel/virtual_memory.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xapi/memory_copy.h"
#include "platform/xapi/physical_memory.h"
#include "platform/xapi/virtual_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace korvend {
namespace {

using xapi::XMemCpy;
using xapi::XMemSet;

std::vector<uint8_t> GuestBytes(uint32_t address, uint32_t count) {
  const uint8_t* host = vela::GuestMemory::HostAddress(address);
  return {host, host + count};
}

class MemoryCopyTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { vela::GuestMemory::Reserve(); }
  void SetUp() override {
    buffer_ = xapi::VirtualAlloc(0, 0x2000, kernel::kMemCommit, kernel::kPageReadWrite);
    ASSERT_NE(buffer_, 0u);
  }
  void TearDown() override { xapi::VirtualFree(buffer_, 0, kernel::kMemRelease); }

  void WriteCountingBytes(uint32_t address, uint8_t count) {
    for (uint8_t i = 0; i < count; ++i) *vela::GuestMemory::HostAddress(address + i) = i;
  }

  uint32_t buffer_ = 0;
};

TEST_F(MemoryCopyTest, SetFillsExactlyTheRangeWithTheLowByte) {
  // The fill starts one byte in, and the 0x102 bytes read back include one byte on either side
  // that must still hold the zero of freshly committed memory. Of the value 0x1AB just 0xAB is
  // stored.
  EXPECT_EQ(XMemSet(buffer_ + 1, 0x1AB, 0x100), buffer_ + 1);

  std::vector<uint8_t> bytes = GuestBytes(buffer_, 0x102);
  EXPECT_EQ(bytes.front(), 0);
  EXPECT_EQ(bytes.back(), 0);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1, bytes.end() - 1), std::vector<uint8_t>(0x100, 0xAB));
}

TEST_F(MemoryCopyTest, CopyMovesBytesBetweenKindsOfMemory) {
  uint32_t block = xapi::XPhysicalAlloc(0x1000, 0, 0, kernel::kProtectWriteCombinedLargePages);
  ASSERT_NE(block, 0u);
  WriteCountingBytes(buffer_, 64);

  EXPECT_EQ(XMemCpy(block + 8, buffer_, 64), block + 8);

  EXPECT_EQ(GuestBytes(block + 8, 64), GuestBytes(buffer_, 64));
  EXPECT_EQ(GuestBytes(block, 8), std::vector<uint8_t>(8, 0));
  xapi::XPhysicalFree(block);
}

TEST_F(MemoryCopyTest, OverlappingCopyBehavesLikeMemmoveBothWays) {
  WriteCountingBytes(buffer_, 16);
  // The destination lies 3 above the source, so a plain ascending copy would overwrite byte 3 with
  // 0 before reading it, and byte 6 would end as 0 instead of 3.
  XMemCpy(buffer_ + 3, buffer_, 13);
  EXPECT_EQ(GuestBytes(buffer_, 16), (std::vector<uint8_t>{0, 1, 2, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

  WriteCountingBytes(buffer_, 16);
  // With the destination below the source it is a descending copy that would fail. Bytes 13 to 15
  // lie past the 13 written and keep their values.
  XMemCpy(buffer_, buffer_ + 3, 13);
  EXPECT_EQ(GuestBytes(buffer_, 16), (std::vector<uint8_t>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 13, 14, 15}));
}

}  // namespace
}  // namespace korvend
