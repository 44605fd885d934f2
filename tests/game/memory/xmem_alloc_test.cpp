#include "game/memory/xmem_alloc.h"

#include "game/memory/heap_set.h"
#include "game/memory/image_constants_heap_set.h"
#include "game/memory/memory_api.h"
#include "heap_set_test_support.h"
#include "platform/d3d/buffers.h"
#include "platform/d3d/storage.h"
#include "platform/runtime/guest_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace korvend::core {
namespace {

using XMemAllocTest = HeapSetTest;

uint8_t* Bytes(uint32_t address) { return static_cast<uint8_t*>(vela::GuestMemory::HostAddress(address)); }

struct RouteCase {
  uint32_t attributes;
  uint32_t slot;
  uint32_t alignment;
};

// Physical bit 31, memory type bits 28-29, alignment index bits 24-27; the
// allocator id (bits 16-23), zero-fill and the low bits change nothing.
constexpr RouteCase kRoutes[] = {
    {0x00000000, kGameHeapSlot, 0},       // ordinary memory
    {0x3F80FFFF, kGameHeapSlot, 0},       // non-physical: type and index do not matter
    {0x80000000, kGpuHeapSlot, 4096},     // physical, type 0, index 0: the physical default
    {0x81000000, kGameHeapSlot, 0},       // index 1: no special alignment, general heap
    {0xB1000000, kGameHeapSlot, 0},       // index 1 wins over type 3
    {0x83000000, kGpuHeapSlot, 32},       // type 0, index 3
    {0x8F000000, kGpuHeapSlot, 32768},    // type 0, index 15
    {0x90000000, kGpuHeapSlot, 4096},     // type 1, index 0
    {0x92000000, kPhysicalHeapSlot, 32},  // type 1, index 2
    {0x95800000, kPhysicalHeapSlot, 32},  // type 1, index 5 (Direct3D)
    {0x96000000, kGpuHeapSlot, 64},       // type 1, index 6
    {0xA0000000, kGameHeapSlot, 4096},    // type 2 is ordinary cached memory
    {0xA5000000, kGameHeapSlot, 32},      // type 2, index 5
    {0xA7810000, kGameHeapSlot, 128},     // type 2, index 7 (D3DX)
    {0xB5800000, kGpuHeapSlot, 32},       // type 3, index 5 (Direct3D)
    {0xB9800000, kGpuHeapSlot, 512},      // type 3, index 9
    {0xBC800000, kGpuHeapSlot, 4096},     // type 3, index 12
    {0xC0970000, kGpuHeapSlot, 4096},     // zero-fill, XAudio2's id
};

TEST_F(XMemAllocTest, AttributesChooseTheHeapAndAlignment) {
  auto before = UsageOfAllHeaps();
  std::vector<uint32_t> blocks;
  for (const RouteCase& route : kRoutes) {
    SCOPED_TRACE(testing::Message() << "attributes 0x" << std::hex << route.attributes);
    XMemRoute chosen = RouteXMemAttributes(route.attributes);
    EXPECT_EQ(chosen.slot, route.slot);
    EXPECT_EQ(chosen.alignment, route.alignment);

    uint32_t block = XMemAlloc(100, route.attributes);
    ASSERT_NE(block, 0u);
    EXPECT_EQ(FindOwningHeap(block), route.slot);
    EXPECT_EQ(block % std::max(route.alignment, 32u), 0u);
    blocks.push_back(block);
  }
  // XMemFree finds each block's heap from the address alone.
  for (uint32_t block : blocks) XMemFree(block, 0);
  EXPECT_EQ(UsageOfAllHeaps(), before);
}

TEST(AlignmentForAttributes, IsZeroForOrdinaryMemoryAndIndicesAboveFifteen) {
  EXPECT_EQ(AlignmentForAttributes(0, 0), 0u);
  EXPECT_EQ(AlignmentForAttributes(15, 0), 0u);
  EXPECT_EQ(AlignmentForAttributes(16, 1), 0u);
  EXPECT_EQ(AlignmentForAttributes(15, 1), 32768u);
}

TEST_F(XMemAllocTest, ZeroFillClearsExactlyTheRequestedSize) {
  constexpr uint32_t kSize = 100;
  // What lies past a request is whatever the place held; a larger block
  // given back first leaves the heap's fill there.
  const uint32_t larger = XMemAlloc(2 * kSize, 0);
  ASSERT_NE(larger, 0u);
  XMemFree(larger, 0);
  uint32_t block = XMemAlloc(kSize, kXMemZeroFill);
  ASSERT_EQ(block, larger) << "the request takes the place the larger block left";
  const uint8_t* bytes = Bytes(block);
  EXPECT_TRUE(std::all_of(bytes, bytes + kSize, [](uint8_t b) { return b == 0; }));
  // The rest of the heap's block keeps the heap's fill.
  EXPECT_NE(bytes[kSize], 0);

  uint32_t plain = XMemAlloc(kSize, 0);
  ASSERT_NE(plain, 0u);
  EXPECT_EQ(Bytes(plain)[0], kAllocatedFill);
  XMemFree(plain, 0);
  XMemFree(block, kXMemZeroFill);
}

TEST_F(XMemAllocTest, TheRequestIsTaggedAsAnXMemAllocBlock) {
  uint32_t block = XMemAlloc(16, 0);
  ASSERT_NE(block, 0u);
  EXPECT_EQ(InlineOwnerTag(block), kXMemAllocOwnerTag.address());
  XMemFree(block, 0);
}

TEST_F(XMemAllocTest, FreeIgnoresNullAndForeignBlocks) {
  auto before = UsageOfAllHeaps();
  XMemFree(0, 0);
  XMemFree(gHeapSlots.address(), 0);
  EXPECT_EQ(UsageOfAllHeaps(), before);
}

TEST_F(XMemAllocTest, AFailedRequestIsZeroAndNothingIsCleared) {
  EXPECT_EQ(XMemAlloc(HeapSize(kGameHeapSlot) + 1, kXMemZeroFill), 0u);
}

TEST_F(XMemAllocTest, TheGraphicsRuntimeAllocatesFromTheGpuHeapAndGivesItBack) {
  InstallRuntimeAllocator();
  auto before = UsageOfAllHeaps();
  uint32_t buffer = d3d::D3DCreateVertexBuffer(1000, 0, 0);
  ASSERT_NE(buffer, 0u);
  uint32_t storage = d3d::D3DVertexBufferLock(buffer, 0, 0, 0);
  EXPECT_EQ(FindOwningHeap(buffer), kGpuHeapSlot);
  EXPECT_EQ(FindOwningHeap(storage), kGpuHeapSlot);
  EXPECT_EQ(storage % 4096, 0u);
  EXPECT_EQ(d3d::D3DResourceRelease(buffer), 0u);
  EXPECT_EQ(UsageOfAllHeaps(), before);
  d3d::SetD3DAllocator({});
}

TEST_F(XMemAllocTest, CopyMemoryAutoCopiesBetweenCachedAndWriteCombinedMemory) {
  constexpr uint32_t kCount = 256;
  uint32_t cached_source = AllocFromHeap(kGameHeapSlot, kCount, 0, 0);
  uint32_t cached_target = AllocFromHeap(kGameHeapSlot, kCount, 0, 0);
  uint32_t combined_target = AllocFromHeap(kGpuHeapSlot, kCount, 0, 0);
  ASSERT_NE(cached_source, 0u);
  ASSERT_NE(cached_target, 0u);
  ASSERT_NE(combined_target, 0u);
  for (uint32_t i = 0; i < kCount; ++i) Bytes(cached_source)[i] = static_cast<uint8_t>(i * 7);

  for (uint32_t target : {cached_target, combined_target}) {
    std::memset(Bytes(target), 0, kCount);
    EXPECT_EQ(CopyMemoryAuto(target, cached_source, kCount), target);
    EXPECT_EQ(std::memcmp(Bytes(target), Bytes(cached_source), kCount), 0);
  }
  FreeToHeap(kGpuHeapSlot, combined_target);
  FreeToHeap(kGameHeapSlot, cached_target);
  FreeToHeap(kGameHeapSlot, cached_source);
}

}  // namespace
}  // namespace korvend::core
