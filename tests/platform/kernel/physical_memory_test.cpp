/*
 * Checks the physical allocator behind XPhysicalAlloc and XPhysicalFree: alignment, upper address
 * limit, first-fit placement, reuse after a free, capacity and the error left by a refused call.
 * Tests allocate through the fixture's Alloc, which records each block, and give blocks back
 * through Free or leave them to TearDown. Many expectations name exact addresses, so they depend
 * on the space being empty when a test starts. Subtracting kLargePageWindowBase turns a returned
 * address into a physical one.
 */
#include "platform/kernel/physical_memory.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xapi/last_error.h"
#include "platform/xapi/memory_protect.h"
#include "platform/xapi/physical_memory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace korvend {
namespace {

using kernel::kLargePageWindowBase;
using kernel::kPhysicalMemorySize;
using kernel::kProtectReadWriteLargePages;
using xapi::XPhysicalAlloc;
using xapi::XPhysicalFree;

uint8_t& GuestByte(uint32_t address) { return *vela::GuestMemory::HostAddress(address); }

// Frees whatever a test still holds, so every test starts from an empty
// physical space.
class PhysicalMemoryTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { vela::GuestMemory::Reserve(); }
  void TearDown() override {
    for (uint32_t address : held_) XPhysicalFree(address);
  }

  // The defaults ask for no upper limit and no special alignment. A failed allocation returns 0
  // and is not recorded, so tests of refused requests can use this helper too.
  uint32_t Alloc(uint32_t size, uint32_t maximum = 0, uint32_t alignment = 0,
                 uint32_t protect = kProtectReadWriteLargePages) {
    uint32_t address = XPhysicalAlloc(size, maximum, alignment, protect);
    if (address != 0) held_.push_back(address);
    return address;
  }

  // The address must come from Alloc and still be held, because erasing the end iterator is
  // undefined. Dropping it from held_ keeps TearDown from freeing the block a second time.
  void Free(uint32_t address) {
    held_.erase(std::find(held_.begin(), held_.end(), address));
    EXPECT_EQ(XPhysicalFree(address), 1u) << fmt::format("free of 0x{:08X}", address);
  }

  std::vector<uint32_t> held_;
};

TEST_F(PhysicalMemoryTest, BlockHonoursAlignmentAndMaximumAddress) {
  // A page at physical 0 so that the first free byte is aligned to nothing
  // above 4 KiB.
  ASSERT_EQ(Alloc(0x1000), kLargePageWindowBase);
  struct Case {
    uint32_t size;
    uint32_t maximum;
    uint32_t alignment;
    uint32_t expected_alignment;
  };
  const Case cases[] = {
      {0x1000, 0, 0, 0x1000},
      {0x10, 0, 0x20, 0x1000},  // raised to a page
      {0x1800, 0xFFFFFFFF, 0x10000, 0x10000},
      {0x100000, 0, 0x1000000, 0x1000000},
      {0x100000, 0x00FFFFFF, 0x10000, 0x10000},
      {0x2000, 0x0001FFFF, 0x10000, 0x10000},  // only physical 0x10000 fits
      {0x3000, 0x00003FFF, 0, 0x1000},         // exactly up to the maximum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("size 0x{:X}, maximum 0x{:X}, alignment 0x{:X}", c.size, c.maximum, c.alignment));
    uint32_t address = Alloc(c.size, c.maximum, c.alignment);
    ASSERT_NE(address, 0u);
    uint32_t physical = address - kLargePageWindowBase;
    // The allocator hands out whole pages, so the limit applies to the rounded size: 0x1800
    // becomes 0x2000, and a block at physical 0x10000 ends at 0x11FFF.
    uint32_t last = physical + ((c.size + 0xFFF) & ~0xFFFu) - 1;
    // Physical page 0 is taken by the allocation above, so a lower result would overlap it.
    EXPECT_GE(physical, 0x1000u);
    EXPECT_EQ(physical % c.expected_alignment, 0u);
    // A maximum of 0 means no limit, and a limit beyond the installed memory is cut to the last
    // physical byte.
    uint32_t maximum = c.maximum == 0 ? 0xFFFFFFFF : c.maximum;
    EXPECT_LE(last, std::min(maximum, kPhysicalMemorySize - 1));
    GuestByte(address) = 0x5A;  // committed from the first byte to the last
    GuestByte(address + c.size - 1) = 0xA5;
    // Freeing inside the loop gives the next case the same layout, with just page 0 in use.
    Free(address);
  }
}

TEST_F(PhysicalMemoryTest, BlockThatDoesNotFitBelowTheMaximumIsRefused) {
  ASSERT_EQ(Alloc(0x1000), kLargePageWindowBase);
  xapi::SetLastError(xapi::kErrorSuccess);

  EXPECT_EQ(Alloc(0x2000, 0x2FFE), 0u);  // the block's last byte would be 0x2FFF
  EXPECT_EQ(xapi::GetLastError(), xapi::kErrorNotEnoughMemory);
  // One more byte of limit is enough: the block takes physical 0x1000 to 0x2FFF, and its last byte
  // may equal the maximum.
  EXPECT_EQ(Alloc(0x2000, 0x2FFF), kLargePageWindowBase + 0x1000);
}

TEST_F(PhysicalMemoryTest, FreedBlockIsHandedOutAgain) {
  uint32_t first = Alloc(0x10000);
  uint32_t second = Alloc(0x10000);
  ASSERT_NE(first, 0u);
  ASSERT_EQ(second, first + 0x10000);
  // Leaves a mark in the block so that the check after reallocation can tell cleared memory from
  // memory that was merely handed out again.
  GuestByte(first) = 0x77;

  Free(first);
  EXPECT_EQ(xapi::XQueryMemoryProtect(first), 0u);
  EXPECT_EQ(Alloc(0x10000), first);
  EXPECT_EQ(GuestByte(first), 0) << "a freed block is decommitted, so it comes back cleared";
}

TEST_F(PhysicalMemoryTest, FirstFitTakesTheLowestHoleThatFitsAfterFrees) {
  uint32_t pages[4];
  for (uint32_t& page : pages) page = Alloc(0x1000);
  ASSERT_EQ(pages[0], kLargePageWindowBase);
  ASSERT_EQ(pages[3], kLargePageWindowBase + 0x3000);
  // Freeing pages 3 and 1 leaves a one-page hole at offset 0x1000 and open space from 0x3000
  // upwards, with page 2 between them.
  Free(pages[3]);
  Free(pages[1]);

  // The order of these requests matters. The two-page block takes offsets 0x3000 to 0x4FFF, the
  // next page fills the hole at 0x1000, and the last one finds its first free page at 0x5000,
  // which is pages[3] + 0x2000.
  EXPECT_EQ(Alloc(0x2000), pages[3]) << "the one-page hole is too small";
  EXPECT_EQ(Alloc(0x1000), pages[1]) << "the hole is the lowest fit";
  EXPECT_EQ(Alloc(0x1000), pages[3] + 0x2000) << "the space below is packed again";
}

TEST_F(PhysicalMemoryTest, DoubleFreeAndForeignAddressesFailAndChangeNothing) {
  uint32_t freed = Alloc(0x20000);
  uint32_t kept = Alloc(0x10000);
  ASSERT_EQ(kept, freed + 0x20000);
  Free(freed);
  // This mark inside the kept block is read again after the refused frees, to show that none of
  // them decommitted its memory.
  GuestByte(kept + 0x1000) = 0x3C;

  const uint32_t foreign[] = {
      freed,                                               // freed already
      kept + 0x1000,                                       // inside a block, not its start
      0,
      0x40000000,                                          // virtual memory
      kept + 0x20000000,                                   // the same physical block in the 16 MiB-page window
      kLargePageWindowBase + kPhysicalMemorySize - 0x1000,  // free physical memory
  };
  for (uint32_t address : foreign) {
    xapi::SetLastError(xapi::kErrorSuccess);
    // Calls XPhysicalFree directly, since the fixture's Free expects success and a recorded
    // address. The last error is reset before each call so that a value from the previous round
    // cannot pass for this one.
    EXPECT_EQ(XPhysicalFree(address), 0u) << fmt::format("free of 0x{:08X}", address);
    EXPECT_EQ(xapi::GetLastError(), xapi::kErrorInvalidParameter);
  }

  EXPECT_EQ(xapi::XQueryMemoryProtect(kept), 4u);
  EXPECT_EQ(GuestByte(kept + 0x1000), 0x3C);
  EXPECT_EQ(Alloc(0x20000), freed) << "the hole left by the first free is still the first fit";
}

TEST_F(PhysicalMemoryTest, CapacityIsTheConsolesMemory) {
  xapi::SetLastError(xapi::kErrorSuccess);
  EXPECT_EQ(Alloc(kPhysicalMemorySize + 0x1000), 0u);
  EXPECT_EQ(xapi::GetLastError(), xapi::kErrorNotEnoughMemory);
  // Adding 0xFFF to 0xFFFFFFFF in 32 bits gives 0xFFE, which masks down to 0. An unguarded
  // rounding would therefore turn the largest request into an empty one.
  EXPECT_EQ(Alloc(0xFFFFFFFF), 0u);  // rounding up to a page must not wrap

  // Succeeds just when nothing else is allocated, as the block needs every physical page. The
  // refusal that follows shows that no page is left over, and the allocation after the free shows
  // that the space came back.
  uint32_t all = Alloc(kPhysicalMemorySize);
  EXPECT_EQ(all, kLargePageWindowBase);
  EXPECT_EQ(Alloc(0x1000), 0u);
  Free(all);
  EXPECT_NE(Alloc(0x1000), 0u);
}

TEST_F(PhysicalMemoryTest, BadArgumentsAreRefusedAsInvalid) {
  struct Case {
    const char* what;
    uint32_t size;
    uint32_t alignment;
    uint32_t protect;
  };
  // Each row spoils one argument and keeps the others acceptable, so the refusal can be traced to
  // that argument.
  const Case cases[] = {
      {"size 0", 0, 0, kProtectReadWriteLargePages},
      {"alignment not a power of two", 0x1000, 0x3000, kProtectReadWriteLargePages},
      {"small pages", 0x1000, 0, 0x00000004},
      {"16 MiB pages", 0x1000, 0, 0x40000004},
      {"read-only", 0x1000, 0, 0x20000002},
      {"no protection", 0x1000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    xapi::SetLastError(xapi::kErrorSuccess);
    EXPECT_EQ(Alloc(c.size, 0, c.alignment, c.protect), 0u);
    EXPECT_EQ(xapi::GetLastError(), xapi::kErrorInvalidParameter);
  }
}

}  // namespace
}  // namespace korvend
