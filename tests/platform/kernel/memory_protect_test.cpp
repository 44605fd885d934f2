/*
 * Checks what XQueryMemoryProtect answers for physical blocks, for virtual pages and for addresses
 * that belong to no allocation. The tests allocate through the xapi functions, query at the edges
 * of what they got, free it and query again. Zero stands for memory that is not committed, so an
 * allocation left behind by one test could upset the expectations of another.
 */
#include "platform/kernel/physical_memory.h"
#include "platform/kernel/virtual_memory.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xapi/memory_protect.h"
#include "platform/xapi/physical_memory.h"
#include "platform/xapi/virtual_memory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace korvend {
namespace {

using xapi::XQueryMemoryProtect;

class MemoryProtectTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { vela::GuestMemory::Reserve(); }
};

TEST_F(MemoryProtectTest, PhysicalBlockReportsItsKindOnEveryByteAndNothingAfterFree) {
  struct Case {
    uint32_t protect;
    uint32_t expected;
  };
  const Case cases[] = {
      {kernel::kProtectReadWriteLargePages, 0x004},
      {kernel::kProtectWriteCombinedLargePages, 0x404},
      {kernel::kProtectNonCachedLargePages, 0x204},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("protection 0x{:08X}", c.protect));
    uint32_t block = xapi::XPhysicalAlloc(0x3000, 0, 0x10000, c.protect);
    ASSERT_NE(block, 0u);
    // The block spans 0x3000 bytes, so offsets 0 and 0x2FFF are its first and last byte, and the
    // next two queries hit the nearest bytes outside it. Those must give zero, which holds as long
    // as no other block lies next to this one.
    EXPECT_EQ(XQueryMemoryProtect(block), c.expected);
    EXPECT_EQ(XQueryMemoryProtect(block + 0x2FFF), c.expected);
    EXPECT_EQ(XQueryMemoryProtect(block + 0x3000), 0u);
    EXPECT_EQ(XQueryMemoryProtect(block - 1), 0u);
    xapi::XPhysicalFree(block);
    EXPECT_EQ(XQueryMemoryProtect(block), 0u);
  }
}

TEST_F(MemoryProtectTest, VirtualPagesReportTheirCommitProtection) {
  uint32_t region = xapi::VirtualAlloc(0, 0x3000, kernel::kMemReserve, kernel::kPageReadWrite);
  ASSERT_NE(region, 0u);
  // Two commits with different protections inside one reservation show that the protection belongs
  // to the page and not to the region. The third page stays reserved so that it can be told apart
  // from a committed one.
  ASSERT_EQ(xapi::VirtualAlloc(region, 0x1000, kernel::kMemCommit, kernel::kPageReadWrite), region);
  ASSERT_EQ(xapi::VirtualAlloc(region + 0x1000, 0x1000, kernel::kMemCommit,
                               kernel::kPageReadWrite | kernel::kPageWriteCombine),
            region + 0x1000);

  EXPECT_EQ(XQueryMemoryProtect(region + 0xFFF), 0x004u);
  EXPECT_EQ(XQueryMemoryProtect(region + 0x1000), 0x404u);
  EXPECT_EQ(XQueryMemoryProtect(region + 0x2000), 0u) << "reserved, never committed";
  xapi::VirtualFree(region, 0, kernel::kMemRelease);
  EXPECT_EQ(XQueryMemoryProtect(region), 0u);
}

TEST_F(MemoryProtectTest, AddressesNobodyAllocatedReportZero) {
  // The list takes in both ends of the address space and the neighbours 0x6FFFFFFF and 0x70000000,
  // where a range check that is off by one would show.
  for (uint32_t address : {0u, 0x40000000u, 0x6FFFFFFFu, 0x70000000u, 0x82000000u, 0xA0000000u, 0xC0000000u,
                           0xE0000000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(XQueryMemoryProtect(address), 0u) << fmt::format("at 0x{:08X}", address);
  }
}

}  // namespace
}  // namespace korvend
