/*
 * Checks VirtualAlloc and VirtualFree on the guest's virtual space: reserving, committing,
 * decommitting and releasing, the rounding to pages and granules, placement, and the error each
 * refused request leaves. Reserve records successful regions and TearDown releases them, so tests
 * can rely on an empty space and on exact addresses. Commits inside an existing region call
 * VirtualAlloc directly, as they create nothing to release. XQueryMemoryProtect shows which pages
 * are committed, and bytes written through GuestByte show whether contents survive.
 */
#include "platform/kernel/virtual_memory.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xapi/last_error.h"
#include "platform/xapi/memory_protect.h"
#include "platform/xapi/virtual_memory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace korvend {
namespace {

using kernel::kMemCommit;
using kernel::kMemDecommit;
using kernel::kMemRelease;
using kernel::kMemReserve;
using kernel::kPageReadWrite;
using xapi::VirtualAlloc;
using xapi::VirtualFree;
using xapi::XQueryMemoryProtect;

uint8_t& GuestByte(uint32_t address) { return *vela::GuestMemory::HostAddress(address); }

// Releases the regions a test reserved, so every test starts from an empty
// space.
class VirtualMemoryTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { vela::GuestMemory::Reserve(); }
  void TearDown() override {
    // The result is ignored because a test may have released a region itself, and the second
    // release then just fails.
    for (uint32_t region : regions_) VirtualFree(region, 0, kMemRelease);
  }

  uint32_t Reserve(uint32_t address, uint32_t size, uint32_t type = kMemReserve) {
    uint32_t region = VirtualAlloc(address, size, type, kPageReadWrite);
    if (region != 0) regions_.push_back(region);
    return region;
  }

  std::vector<uint32_t> regions_;
};

TEST_F(VirtualMemoryTest, ReservedRegionCommitsAndDecommitsWholePagesThenIsReleased) {
  uint32_t region = Reserve(0, 0x30000);
  ASSERT_NE(region, 0u);
  EXPECT_EQ(region % kernel::kAllocationGranularity, 0u);
  EXPECT_GE(region, kernel::kVirtualSpaceBase);
  EXPECT_LE(region + 0x30000, kernel::kVirtualSpaceEnd);
  EXPECT_EQ(XQueryMemoryProtect(region), 0u);

  // 0x1800..0x27FF touches the pages at 0x1000 and 0x2000.
  EXPECT_EQ(VirtualAlloc(region + 0x1800, 0x1000, kMemCommit, kPageReadWrite), region + 0x1000);
  // These four queries bracket the two committed pages: the last byte before them, their first
  // byte, their last byte and the first byte after them.
  EXPECT_EQ(XQueryMemoryProtect(region + 0x0FFF), 0u);
  EXPECT_EQ(XQueryMemoryProtect(region + 0x1000), 4u);
  EXPECT_EQ(XQueryMemoryProtect(region + 0x2FFF), 4u);
  EXPECT_EQ(XQueryMemoryProtect(region + 0x3000), 0u);
  // One mark goes into each committed page, so that the partial decommit below can be seen to
  // clear one and spare the other.
  GuestByte(region + 0x1000) = 0x11;
  GuestByte(region + 0x2FFF) = 0x22;

  EXPECT_EQ(VirtualFree(region + 0x1000, 0x1000, kMemDecommit), 1u);
  EXPECT_EQ(XQueryMemoryProtect(region + 0x1000), 0u);
  EXPECT_EQ(GuestByte(region + 0x2FFF), 0x22) << "the neighbouring page stays committed";
  // A size of 1 is enough to commit the whole page again.
  EXPECT_EQ(VirtualAlloc(region + 0x1000, 1, kMemCommit, kPageReadWrite), region + 0x1000);
  EXPECT_EQ(GuestByte(region + 0x1000), 0) << "a recommitted page reads as zero";

  EXPECT_EQ(VirtualFree(region, 0, kMemRelease), 1u);
  EXPECT_EQ(XQueryMemoryProtect(region + 0x2000), 0u);
  xapi::SetLastError(xapi::kErrorSuccess);
  // A second release of the same base must fail, since no region starts there any more.
  EXPECT_EQ(VirtualFree(region, 0, kMemRelease), 0u);
  EXPECT_EQ(xapi::GetLastError(), xapi::kErrorInvalidAddress);
}

TEST_F(VirtualMemoryTest, ReserveAtAnAddressStartsOnItsGranuleAndCoversTheRange) {
  uint32_t region = Reserve(0x50012345, 0x1000, kMemReserve | kMemCommit);

  // The start is rounded down to its granule, but the end is still counted from the address asked
  // for: 0x50012345 + 0x1000 - 1 is 0x50013344. The region therefore has four committed pages,
  // 0x50010000 to 0x50013FFF, although just one page's worth was requested.
  EXPECT_EQ(region, 0x50010000u);
  EXPECT_EQ(XQueryMemoryProtect(0x50010000), 4u);
  EXPECT_EQ(XQueryMemoryProtect(0x50013FFF), 4u);  // the page holding 0x50013344
  EXPECT_EQ(XQueryMemoryProtect(0x50014000), 0u);
}

TEST_F(VirtualMemoryTest, CommitWithoutAnAddressReservesToo) {
  // With address 0 there is no region to commit into, so the call has to reserve one. It goes
  // through Reserve so that TearDown releases it.
  uint32_t region = Reserve(0, 0x2000, kMemCommit);

  ASSERT_NE(region, 0u);
  EXPECT_EQ(XQueryMemoryProtect(region + 0x1FFF), 4u);
  GuestByte(region + 0x1FFF) = 0x99;
}

TEST_F(VirtualMemoryTest, ReleasedRangeIsFoundAgain) {
  uint32_t first = Reserve(0, 0x10000);
  uint32_t second = Reserve(0, 0x10000);
  ASSERT_EQ(second, first + 0x10000);
  ASSERT_EQ(VirtualFree(first, 0, kMemRelease), 1u);
  // Takes the released region off the list, which then names just the live one.
  regions_.erase(regions_.begin());

  EXPECT_EQ(Reserve(0, 0x8000), first);
  // The first half-granule request reuses the hole at first. The second would fit in the 0x8000
  // bytes behind it, but regions start on a granule, so it lands after second.
  EXPECT_EQ(Reserve(0, 0x8000), second + 0x10000) << "the rest of the first granule is not shared";
}

TEST_F(VirtualMemoryTest, RefusedRequestsNameTheirErrorAndLeaveRegionsAlone) {
  // A fixed address lets the rows below aim at exact positions inside, across and just outside the
  // region, which covers 0x48000000 to 0x4801FFFF.
  const uint32_t kTaken = 0x48000000;
  ASSERT_EQ(Reserve(kTaken, 0x20000), kTaken);
  struct Case {
    const char* what;
    uint32_t address;
    uint32_t size;
    uint32_t type;
    uint32_t protect;
    uint32_t error;
  };
  // Some rows depend on arithmetic. The row over a region's start covers 0x47FF0000 to 0x4800FFFF
  // and so runs into the taken region. In the row past 4 GiB, 0x60000000 + 0xA0001000 wraps to
  // 0x1000 in 32 bits, so a check on the wrapped end would miss it. The commit past the end begins
  // inside the region and runs one page beyond it.
  const Case allocations[] = {
      {"no type", 0, 0x1000, 0, kPageReadWrite, xapi::kErrorInvalidParameter},
      {"unknown type bit", 0, 0x1000, kMemCommit | kMemRelease, kPageReadWrite, xapi::kErrorInvalidParameter},
      {"size 0", 0, 0, kMemReserve, kPageReadWrite, xapi::kErrorInvalidParameter},
      {"read-only", 0, 0x1000, kMemReserve, 0x02, xapi::kErrorInvalidParameter},
      {"inside a region", kTaken + 0x10000, 0x1000, kMemReserve, kPageReadWrite, xapi::kErrorInvalidAddress},
      {"over a region's start", kTaken - 0x10000, 0x20000, kMemReserve, kPageReadWrite, xapi::kErrorInvalidAddress},
      {"below the space", 0x3FFF0000, 0x1000, kMemReserve, kPageReadWrite, xapi::kErrorInvalidAddress},
      {"into the stacks", 0x6FFF0000, 0x20000, kMemReserve, kPageReadWrite, xapi::kErrorInvalidAddress},
      {"in the stacks", 0x70000000, 0x1000, kMemReserve, kPageReadWrite, xapi::kErrorInvalidAddress},
      {"past 4 GiB", 0x60000000, 0xA0001000, kMemReserve, kPageReadWrite, xapi::kErrorInvalidAddress},
      {"commit outside regions", 0x49000000, 0x1000, kMemCommit, kPageReadWrite, xapi::kErrorInvalidAddress},
      {"commit past a region's end", kTaken + 0x1F000, 0x2000, kMemCommit, kPageReadWrite,
       xapi::kErrorInvalidAddress},
      {"larger than the space", 0, 0x30000001, kMemReserve, kPageReadWrite, xapi::kErrorNotEnoughMemory},
  };
  for (const Case& c : allocations) {
    SCOPED_TRACE(c.what);
    xapi::SetLastError(xapi::kErrorSuccess);
    // Not called through Reserve, because success would be a failure of the test anyway.
    EXPECT_EQ(VirtualAlloc(c.address, c.size, c.type, c.protect), 0u);
    EXPECT_EQ(xapi::GetLastError(), c.error);
  }
  // VirtualFree takes no protection, so that field is 0 in these rows.
  const Case frees[] = {
      {"release inside a region", kTaken + 0x10000, 0, kMemRelease, 0, xapi::kErrorInvalidAddress},
      {"release with a size", kTaken, 0x1000, kMemRelease, 0, xapi::kErrorInvalidParameter},
      {"two free types", kTaken, 0, kMemRelease | kMemDecommit, 0, xapi::kErrorInvalidParameter},
      {"decommit outside regions", 0x49000000, 0x1000, kMemDecommit, 0, xapi::kErrorInvalidAddress},
      {"decommit all from inside", kTaken + 0x1000, 0, kMemDecommit, 0, xapi::kErrorInvalidAddress},
  };
  // Repeats the reset of the last error for each row, since the same error code appears in several
  // of them.
  for (const Case& c : frees) {
    SCOPED_TRACE(c.what);
    xapi::SetLastError(xapi::kErrorSuccess);
    EXPECT_EQ(VirtualFree(c.address, c.size, c.type), 0u);
    EXPECT_EQ(xapi::GetLastError(), c.error);
  }

  // Committing the full 0x20000 bytes works just if the region still has its old start and length
  // after the refused calls.
  EXPECT_EQ(VirtualAlloc(kTaken, 0x20000, kMemCommit, kPageReadWrite), kTaken) << "the region is intact";
  // The lowest address of the space must still be free. A reservation that was refused but kept
  // would push this one higher.
  EXPECT_EQ(Reserve(0, 0x1000), kernel::kVirtualSpaceBase) << "no refused reservation left a region behind";
}

}  // namespace
}  // namespace korvend
