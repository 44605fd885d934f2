#include "platform/runtime/guest_memory.h"
#include "platform/runtime/guest_memory_fill.h"
#include "platform/runtime/guest_stacks.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vela {
namespace {

struct GuestRange {
  uint32_t guest;
  uint64_t size;
};

// The ranges every round-trip test runs over: an ordinary one, one that
// crosses into the physical window (two host ranges), and the last page of
// the space, whose host end is the end of the reservation.
const GuestRange kRanges[] = {
    {0x10000000, 0x3000},
    {0xDFFFF000, 0x2000},
    {0xDFFFFFF0, 0x20},
    {0xFFFFF000, 0x1000},
};

void Poke(uint32_t guest, uint8_t value) { *reinterpret_cast<volatile uint8_t*>(GuestMemory::HostAddress(guest)) = value; }
uint8_t Peek(uint32_t guest) { return *reinterpret_cast<volatile uint8_t*>(GuestMemory::HostAddress(guest)); }

// The first and last byte of a range, and the bytes on either side of the
// physical window's start when the range holds them.
std::vector<uint32_t> ProbesOf(const GuestRange& range) {
  uint64_t end = uint64_t{range.guest} + range.size;
  std::vector<uint32_t> probes{range.guest, static_cast<uint32_t>(end - 1)};
  for (uint32_t edge : {kPhysicalWindowStart - 1, kPhysicalWindowStart}) {
    if (edge > range.guest && edge < end - 1) probes.push_back(edge);
  }
  return probes;
}

// Each probe gets its own value so that two probes landing on one host byte show.
uint8_t ProbeValue(size_t index) { return static_cast<uint8_t>(0xA1 + index); }

// Decommit keeps partly covered pages, so hand back every page the range touched.
void DecommitPages(const GuestRange& range) {
  uint32_t first = range.guest & ~0xFFFu;
  uint64_t last = (uint64_t{range.guest} + range.size + 0xFFF) & ~uint64_t{0xFFF};
  GuestMemory::Decommit(first, last - first);
}

class GuestMemoryTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { GuestMemory::Reserve(); }
};
using GuestMemoryDeathTest = GuestMemoryTest;

TEST_F(GuestMemoryTest, CommittedRangeStartsZeroedAndKeepsWhatIsWritten) {
  for (const GuestRange& range : kRanges) {
    SCOPED_TRACE(fmt::format("range 0x{:08X} + 0x{:X}", range.guest, range.size));
    GuestMemory::Commit(range.guest, range.size, "test range");
    std::vector<uint32_t> probes = ProbesOf(range);
    for (uint32_t probe : probes) EXPECT_EQ(Peek(probe), 0) << fmt::format("at 0x{:08X}", probe);
    for (size_t i = 0; i < probes.size(); ++i) Poke(probes[i], ProbeValue(i));
    for (size_t i = 0; i < probes.size(); ++i) EXPECT_EQ(Peek(probes[i]), ProbeValue(i)) << fmt::format("at 0x{:08X}", probes[i]);
    DecommitPages(range);
  }
}

TEST_F(GuestMemoryTest, DecommittedRangeComesBackZeroed) {
  for (const GuestRange& range : kRanges) {
    SCOPED_TRACE(fmt::format("range 0x{:08X} + 0x{:X}", range.guest, range.size));
    GuestMemory::Commit(range.guest, range.size, "test range");
    std::vector<uint32_t> probes = ProbesOf(range);
    for (size_t i = 0; i < probes.size(); ++i) Poke(probes[i], ProbeValue(i));
    DecommitPages(range);
    GuestMemory::Commit(range.guest, range.size, "test range");
    for (uint32_t probe : probes) EXPECT_EQ(Peek(probe), 0) << fmt::format("at 0x{:08X}", probe);
    DecommitPages(range);
  }
}

// A fill covers partial pages at both ends, whole pages between (more than
// one 2 MiB set of fill pages here) and the physical window's seam; bytes
// outside stay, writes stay private to their page, and a decommitted filled
// range comes back zeroed.
TEST_F(GuestMemoryTest, FillSetsExactlyTheRangeAndItsPagesBehaveAsOrdinaryMemory) {
  const GuestRange kFills[] = {{0x10000100, 0x500000 - 0x180}, {0xDFFFE010, 0x3000}, {0x20000010, 0x20}};
  for (const GuestRange& fill : kFills) {
    SCOPED_TRACE(fmt::format("fill 0x{:08X} + 0x{:X}", fill.guest, fill.size));
    GuestRange pages{fill.guest & ~0xFFFu, ((fill.guest + fill.size + 0xFFF) & ~0xFFFull) - (fill.guest & ~0xFFFu)};
    GuestMemory::Commit(pages.guest, pages.size, "test range");
    uint32_t end = static_cast<uint32_t>(fill.guest + fill.size);
    if (fill.guest > pages.guest) Poke(fill.guest - 1, 0x5A);
    FillCommittedGuestMemory(fill.guest, fill.size, 0xFF);
    std::vector<uint32_t> probes = ProbesOf(fill);
    for (uint32_t at = (fill.guest + 0xFFF) & ~0xFFFu; at < end; at += 0x1000) probes.push_back(at);
    for (uint32_t probe : probes) ASSERT_EQ(Peek(probe), 0xFF) << fmt::format("at 0x{:08X}", probe);
    if (fill.guest > pages.guest) {
      EXPECT_EQ(Peek(fill.guest - 1), 0x5A);
    }
    if (end < pages.guest + pages.size) {
      EXPECT_EQ(Peek(end), 0);
    }

    Poke(fill.guest, 0x11);
    Poke(end - 1, 0x22);
    EXPECT_EQ(Peek(fill.guest), 0x11);
    EXPECT_EQ(Peek(end - 1), 0x22);
    GuestMemory::Commit(0x30000000, 0x3000, "second fill");
    FillCommittedGuestMemory(0x30000000, 0x3000, 0xFF);
    EXPECT_EQ(Peek(0x30000000), 0xFF);
    EXPECT_EQ(Peek(0x30002FFF), 0xFF);
    GuestMemory::Decommit(0x30000000, 0x3000);

    GuestMemory::Decommit(pages.guest, pages.size);
    GuestMemory::Commit(pages.guest, pages.size, "test range");
    for (uint32_t probe : probes) ASSERT_EQ(Peek(probe), 0) << fmt::format("at 0x{:08X}", probe);
    GuestMemory::Decommit(pages.guest, pages.size);
  }
}

// A fill keeps what its pages already hold, writes pages written since and
// maps the others; whichever it does, every byte must read the value after.
// The steps give the pages of one range every history in turn: fresh, views
// read and views written, a value over another, decommitted and back.
TEST_F(GuestMemoryTest, RepeatedFillsLeaveEveryByteAtTheValueWhateverThePagesWentThrough) {
  constexpr uint32_t kBase = 0x10400000;
  constexpr uint32_t kPages = 6;
  constexpr uint32_t kSize = kPages * 0x1000;
  struct Step {
    bool recommit;                   // decommit and commit the range first
    std::vector<uint32_t> pokes;     // pages written (byte 0x77 at +0x123) before the fill
    std::vector<uint32_t> reads;     // pages read before the fill
    uint8_t value;
  };
  const Step kSteps[] = {
      {true, {}, {}, 0xAB},       {false, {1}, {2}, 0xAB},  {false, {3, 4}, {0}, 0x00},
      {false, {}, {1, 5}, 0xCD},  {true, {}, {}, 0x00},     {false, {0}, {}, 0x00},
      {false, {2}, {}, 0xCD},
  };
  GuestMemory::Commit(kBase, kSize, "test range");
  for (size_t i = 0; i < std::size(kSteps); ++i) {
    const Step& step = kSteps[i];
    SCOPED_TRACE(fmt::format("step {}: fill 0x{:02X}", i, step.value));
    if (step.recommit) {
      GuestMemory::Decommit(kBase, kSize);
      GuestMemory::Commit(kBase, kSize, "test range");
    }
    for (uint32_t page : step.pokes) Poke(kBase + page * 0x1000 + 0x123, 0x77);
    for (uint32_t page : step.reads) (void)Peek(kBase + page * 0x1000 + 0x456);
    FillCommittedGuestMemory(kBase, kSize, step.value);
    const uint8_t* bytes = GuestMemory::HostAddress(kBase);
    for (uint32_t at = 0; at < kSize; ++at) {
      ASSERT_EQ(bytes[at], step.value) << fmt::format("at 0x{:08X}", kBase + at);
    }
  }
  GuestMemory::Decommit(kBase, kSize);
}

TEST_F(GuestMemoryTest, PhysicalWindowSitsHigherOnTheHostAndGuestAddressInvertsIt) {
  struct Case {
    uint32_t guest;
    uint64_t host_offset;
  };
  const Case cases[] = {
      {0x00000000, 0x00000000},   {0x12345678, 0x12345678},   {0xDFFFFFFF, 0xDFFFFFFF},
      {0xE0000000, 0xE0001000},   {0xE0000001, 0xE0001001},   {0xFFFFFFFF, 0x1'0000'0FFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("guest 0x{:08X}", c.guest));
    EXPECT_EQ(static_cast<uint64_t>(GuestMemory::HostAddress(c.guest) - GuestMemory::Base()), c.host_offset);
    EXPECT_EQ(GuestMemory::GuestAddress(GuestMemory::HostAddress(c.guest)), c.guest);
  }
}

TEST_F(GuestMemoryDeathTest, TouchingMemoryNeverHandedOutNamesTheGuestAddress) {
  // Leading zeros, hex letters, and an address in the physical window, whose
  // host offset the handler must map back.
  for (uint32_t guest : {0x12345678u, 0x00000ABCu, 0xABCDEF01u, 0xE0000010u}) {
    SCOPED_TRACE(fmt::format("guest 0x{:08X}", guest));
    EXPECT_DEATH(Poke(guest, 1), fmt::format("guest address 0x{:08X}[^0-9A-Fa-f]", guest));
  }
}

TEST_F(GuestMemoryDeathTest, TouchingDecommittedMemoryFaults) {
  GuestMemory::Commit(0x10000000, 0x2000, "test range");
  Poke(0x10001010, 7);
  GuestMemory::Decommit(0x10000000, 0x2000);
  EXPECT_DEATH(Poke(0x10001010, 1), "guest address 0x10001010[^0-9A-Fa-f]");
}

TEST_F(GuestMemoryDeathTest, FillOfMemoryNotCommittedIsFatal) {
  EXPECT_DEATH(FillCommittedGuestMemory(0x40000000, 0x2000, 0xFF),
               "fill of guest region 0x40000000 \\(0x2000 bytes\\), which is not committed");
}

TEST_F(GuestMemoryDeathTest, CommitOutsideTheGuestSpaceIsFatal) {
  EXPECT_DEATH(GuestMemory::Commit(0xFFFFF000, 0x2000, "late table"),
               "guest region late table at 0xFFFFF000 with size 0x2000 does not fit the guest space");
  EXPECT_DEATH(GuestMemory::Commit(0x00001000, 0, "empty table"),
               "guest region empty table at 0x00001000 with size 0x0 does not fit the guest space");
}

class GuestStackTest : public GuestMemoryTest {};
using GuestStackDeathTest = GuestStackTest;

TEST_F(GuestStackTest, StackIsCommittedForItsRoundedSizeAtTheTopOfItsOwnSlot) {
  struct Case {
    uint32_t requested;
    uint32_t committed;
  };
  const Case cases[] = {{1, 0x1000}, {0x1000, 0x1000}, {0x1801, 0x2000}, {kMaxGuestStackSize, kMaxGuestStackSize}};
  std::vector<GuestStack> held;
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("size 0x{:X}", c.requested));
    GuestStack stack = AcquireGuestStack(c.requested);
    EXPECT_EQ(stack.top - stack.limit, c.committed);
    EXPECT_EQ(stack.top % kGuestStackSlotSize, 0u);
    EXPECT_GT(stack.limit, kGuestStackAreaBase);
    EXPECT_LE(stack.top, kGuestStackAreaBase + kGuestStackSlotCount * kGuestStackSlotSize);
    Poke(stack.limit, 1);
    Poke(stack.top - 1, 2);
    EXPECT_EQ(Peek(stack.limit), 1);
    EXPECT_EQ(Peek(stack.top - 1), 2);
    for (const GuestStack& other : held) EXPECT_TRUE(stack.top <= other.limit || other.top <= stack.limit);
    held.push_back(stack);
  }
  for (const GuestStack& stack : held) ReleaseGuestStack(stack);
}

TEST_F(GuestStackTest, ReleasedStacksGoBackToThePoolZeroed) {
  // More acquisitions than there are slots: each release must free its slot.
  for (uint32_t i = 0; i < 2 * kGuestStackSlotCount; ++i) {
    GuestStack stack = AcquireGuestStack(kDefaultGuestStackSize);
    ASSERT_EQ(Peek(stack.top - 1), 0) << "acquisition " << i;
    Poke(stack.top - 1, 0xAB);
    ReleaseGuestStack(stack);
  }
}

TEST_F(GuestStackDeathTest, RunningOffEitherEndOfAStackFaults) {
  for (uint32_t size : {kDefaultGuestStackSize, kMaxGuestStackSize}) {
    SCOPED_TRACE(fmt::format("size 0x{:X}", size));
    GuestStack stack = AcquireGuestStack(size);
    EXPECT_DEATH(Poke(stack.limit - 1, 1), fmt::format("guest address 0x{:08X}[^0-9A-Fa-f]", stack.limit - 1));
    EXPECT_DEATH(Poke(stack.top, 1), fmt::format("guest address 0x{:08X}[^0-9A-Fa-f]", stack.top));
    ReleaseGuestStack(stack);
  }
}

TEST_F(GuestStackDeathTest, StackSizeOutsideTheAllowedRangeIsFatal) {
  for (uint32_t size : {0u, kMaxGuestStackSize + 1, 0xFFFFFFFFu}) {
    SCOPED_TRACE(fmt::format("size 0x{:X}", size));
    EXPECT_DEATH(AcquireGuestStack(size), fmt::format("guest stack size 0x{:X} is outside 1\\.\\.0x{:X}", size,
                                                      kMaxGuestStackSize));
  }
}

}  // namespace
}  // namespace vela
