/*
 * Checks how an inline heap comes into being and goes away: the layout construction leaves, the
 * physical memory it gets, and what remains when construction fails. The heap's name selects a
 * memory class, the class selects the page protection, and the tests read that protection back
 * from the kernel, where 0 means the memory is no longer allocated. The last test creates heaps in
 * the static array and then works through the class table, from the base query to destruction.
 */
#include "game/memory/game_heap.h"
#include "game/memory/game_heap_base.h"
#include "game/memory/image_constants_heap.h"
#include "game/memory/inline_heap.h"
#include "platform/kernel/physical_memory.h"
#include "tests/game/memory/inline_heap_test_support.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

namespace korvend::core {
namespace {

using korvend::test::LogRecorder;
using testing_support::AllBytesAre;
using testing_support::InlineHeapTest;
using testing_support::WalkHeap;

TEST_F(InlineHeapTest, FreshHeapHasTwoSentinelsAroundOneFreeBlock) {
  struct Case {
    uint32_t size, alignment, granule, rounded_size;
  };
  // Alignments 0 and 16 both give the minimum granule of 32. With 128 the size is rounded up to a
  // multiple of it, so 0x10001 becomes 0x10080.
  const Case cases[] = {
      {0x10000, 0, 32, 0x10000},
      {0x10000, 16, 32, 0x10000},
      {0x10001, 128, 128, 0x10080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "alignment " << c.alignment);
    MakeHeap(c.size, c.alignment);
    const InlineHeap& h = heap();
    ASSERT_NE(uint32_t{h.base}, 0u);
    EXPECT_EQ(uint32_t{h.class_table}, kInlineHeapClass.address());
    EXPECT_EQ(uint32_t{h.size}, c.rounded_size);
    EXPECT_EQ(uint32_t{h.alignment}, c.alignment);
    EXPECT_EQ(uint32_t{h.name}, name_address());
    EXPECT_EQ(uint32_t{h.sequence}, 0u);
    EXPECT_EQ(uint32_t{h.marker}, 0u);
    EXPECT_EQ(granule(), c.granule);

    // A header fills the last 32 bytes of a granule so that the user bytes after it start on a
    // granule boundary. With granule 128 the start sentinel is at base + 96, the free block's
    // header at base + 224 and its user bytes at base + 256.
    uint32_t start = h.base + c.granule - 32;
    uint32_t free_block = h.base + 2 * c.granule - 32;
    uint32_t end = h.base + h.size - 32;
    auto shape = WalkHeap(heap_);
    ASSERT_EQ(shape.blocks.size(), 3u);
    EXPECT_EQ(shape.blocks[1].header, free_block);
    EXPECT_EQ(shape.blocks[1].extent, h.size - 2 * c.granule);
    EXPECT_EQ(shape.free_blocks, std::vector<uint32_t>{free_block});
    for (uint32_t sentinel : {start, end}) {
      const InlineBlockHeader& s = HeaderAt(sentinel);
      EXPECT_EQ(uint32_t{s.flags}, 0xA0u);
      EXPECT_EQ(uint32_t{s.marker}, 1u);
      EXPECT_EQ(uint32_t{s.alignment}, c.alignment);
      EXPECT_EQ(uint32_t{s.owner_tag}, kSentinelTag.address());
    }
    // The list head is itself a block header, 4 bytes into the heap object. It closes the ring:
    // its next is the first sentinel and its prev the last.
    EXPECT_EQ(uint32_t{h.head_address}, heap_ + 4);
    EXPECT_EQ(uint32_t{h.head.next}, start);
    EXPECT_EQ(uint32_t{h.head.prev}, end);
    EXPECT_EQ(uint32_t{h.head.flags}, 0u);
    EXPECT_EQ(uint32_t{h.head.owner_tag}, kFreeBlockTag.address());

    // With a granule of 32 the first sentinel sits at the base and this range is empty; with 128
    // it covers 96 bytes.
    EXPECT_TRUE(AllBytesAre(h.base, c.granule - 32, 0xFF)) << "the bytes before the first sentinel";
    EXPECT_TRUE(AllBytesAre(free_block + 32, end - free_block - 32, 0xFF)) << "the free block's bytes";
  }
}

TEST_F(InlineHeapTest, NameSelectsTheMemoryClassOfThePhysicalMemory) {
  struct Case {
    const char* name;
    uint32_t memory_class;
    uint32_t protect;
  };
  const Case cases[] = {
      {"ScratchHeap", 0, 0x4},
      {"GameHeap", 1, 0x4},
      {"SystemHeap", 3, 0x4},
      {"GpuHeap", 4, 0x404},
      {"CommandHeap", 7, 0x404},
      {"UncachedHeap", 8, 0x204},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeHeap(0x10000, 0, c.name);
    EXPECT_EQ(MemoryClassOfName(name_address()), c.memory_class);
    // Reading the protection at the heap's base shows that the class really reached the
    // allocation, not just the name lookup.
    EXPECT_EQ(kernel::QueryPhysicalProtect(heap().base), c.protect);
  }
  // A null name falls back to class 0.
  EXPECT_EQ(MemoryClassOfName(0), 0u);
}

TEST_F(InlineHeapTest, PhysicalMemoryFollowsTheClassCode) {
  // Class 9 gets the same protection as class 0.
  const std::pair<uint32_t, uint32_t> cases[] = {{0, 0x4}, {3, 0x4}, {4, 0x404}, {7, 0x404}, {8, 0x204}, {9, 0x4}};
  for (auto [memory_class, protect] : cases) {
    uint32_t block = AllocPhysicalForClass(0x1000, memory_class);
    ASSERT_NE(block, 0u) << "class " << memory_class;
    // Even a 4 KiB request starts on a 64 KiB boundary.
    EXPECT_EQ(block % 0x10000, 0u);
    EXPECT_EQ(kernel::QueryPhysicalProtect(block), protect) << "class " << memory_class;
    FreePhysical(block);
    EXPECT_EQ(kernel::QueryPhysicalProtect(block), 0u);
  }
}

TEST_F(InlineHeapTest, HeapWithoutMemoryStaysEmptyAndRefusesEverything) {
  LogRecorder log;
  // In the last case the two 32-byte sentinels alone use up all 64 bytes.
  const std::pair<uint32_t, uint32_t> cases[] = {
      {0x40000000, 0},  // more than all physical memory
      {0x10000, 48},    // granule not a power of two
      {64, 0},          // no room for a block between the sentinels
  };
  for (auto [size, alignment] : cases) {
    SCOPED_TRACE(testing::Message() << "size " << size << " alignment " << alignment);
    MakeHeap(size, alignment);
    EXPECT_EQ(InlineHeapBase(heap_), 0u);
    EXPECT_EQ(InlineHeapAllocate(heap_, 16, 4, owner_tag(), 0), 0u);
    EXPECT_EQ(InlineHeapAllocate(heap_, 16, 5, owner_tag(), 0), 0u);
    EXPECT_EQ(InlineHeapFree(heap_, 0xA0000040), 0u);
    // The head links to itself, so the failed heap is still a valid empty ring and a walk along it
    // ends at once.
    EXPECT_EQ(HeaderAt(heap().head_address).next, heap().head_address);
    auto lines = log.Texts("core", spdlog::level::err);
    // The lines were copied out above; clearing the recorder keeps one case's errors from
    // satisfying the next.
    log.Clear();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("ScratchHeap"), std::string::npos) << lines.front();
  }
}

// The static array serves the heap set: through the class table only.
TEST_F(InlineHeapTest, CreateFillsTheStaticArrayAndTheClassTableServesEveryOperation) {
  *gInlineHeapCount = 0;
  MakeHeap(0x10000, 0);  // a descriptor part with a name to reuse
  // MakeHeap puts the descriptor part directly behind the heap object, and all the heaps below are
  // created from this same part.
  uint32_t part = heap_ + sizeof(InlineHeap);
  std::vector<uint32_t> made;
  for (uint32_t i = 0; i < kInlineHeapCapacity; ++i) {
    made.push_back(CreateInlineHeap(part));
    // With the count reset to 0, new heaps take the array's elements in order, starting at the
    // first.
    EXPECT_EQ(made.back(), gInlineHeaps.address() + i * sizeof(InlineHeap));
  }
  EXPECT_EQ(CreateInlineHeap(part), 0u) << "the array is full";

  uint32_t object = made.front();
  uint32_t base = CallVirtual<uint32_t>(object, kHeapBaseSlot);
  EXPECT_EQ(base, InlineHeapAt(object).base);
  EXPECT_EQ(CallVirtual<uint32_t>(object, kHeapSizeSlot), 0x10000u);
  uint32_t block = CallVirtual<uint32_t>(object, kHeapAllocateSlot, 100u, 4u, owner_tag(), 0u);
  ASSERT_NE(block, 0u);
  EXPECT_EQ(CallVirtual<uint32_t>(object, kInlineHeapBlockSizeSlot, block), 100u);
  EXPECT_EQ(CallVirtual<uint32_t>(object, kInlineHeapStatsSlot), object + 72);
  // One block is live; the two sentinels count as used as well, which makes 3.
  EXPECT_EQ(uint32_t{InlineHeapAt(object).stats.used_blocks}, 3u);
  CallVirtual(object, kInlineHeapDumpSlot, 0u, 0u);
  EXPECT_EQ(CallVirtual<uint32_t>(object, kHeapFreeSlot, block), 1u);
  WalkHeap(object);

  for (uint32_t heap : made) {
    // The base is saved first because destroying the heap clears it, and the address is needed to
    // ask about the memory afterwards.
    uint32_t memory = InlineHeapAt(heap).base;
    EXPECT_EQ(CallVirtual<uint32_t>(heap, kHeapDestroySlot, 0u), heap);
    EXPECT_EQ(uint32_t{InlineHeapAt(heap).base}, 0u);
    // Destruction leaves the object with the base class's table, as a C++ destructor chain does,
    // so the inline heap's own operations are no longer reached through it.
    EXPECT_EQ(uint32_t{InlineHeapAt(heap).class_table}, kGameHeapClass.address());
    EXPECT_EQ(kernel::QueryPhysicalProtect(memory), 0u) << "memory returned";
  }
}

}  // namespace
}  // namespace korvend::core
