#pragma once
// An engine test with an engine heap of 1 MiB in physical memory for the
// nodes and their rings, and a variant of the heap's table whose kind-2
// allocation is missing, so that every ring allocation fails.

#include "generated/default/be.h"
#include "platform/xapi/physical_memory.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/graph/render_block.h"
#include "tests/soundengine/engine_fixture.h"

#include <cstring>

namespace korvend::soundengine::test {

class DspTest : public EngineTest {
 protected:
  static constexpr uint32_t kHeapBytes = 1u << 20;
  static constexpr uint32_t kPhysicalFlags = 0x20000404;
  static constexpr uint32_t kHeapTableSlots = 4;

  void SetUp() override {
    EngineTest::SetUp();
    if (memory_ == 0u) memory_ = xapi::XPhysicalAlloc(kHeapBytes + 4096, 0, 0, kPhysicalFlags);
    std::memset(GuestRecord<uint8_t>(memory_), 0, kHeapBytes + 4096);
    heap_ = CreateEngineHeapInBuffer(memory_, kHeapBytes);
    ASSERT_NE(heap_, 0u);
    // The table copy without its kind-2 slot, after the heap's buffer.
    noHighTable_ = memory_ + kHeapBytes;
    std::memcpy(GuestRecord<uint8_t>(noHighTable_), GuestRecord<uint8_t>(EngineHeapTable()), 4 * kHeapTableSlots);
    GuestRecord<be_u32>(noHighTable_)[1] = 0u;
  }
  int32_t HeapUsed() const { return GuestRecord<EngineHeap>(heap_)->used; }
  // From now on the heap refuses kind-2 allocations (reported).
  void RefuseHighAllocations() { *GuestRecord<be_u32>(heap_) = noHighTable_; }
  // A block of the heap, zeroed.
  uint32_t Scratch(uint32_t size) {
    const uint32_t block = AllocateFromEngineHeap(heap_, 1, static_cast<int32_t>(size), 0, 16);
    std::memset(GuestRecord<uint8_t>(block), 0, size);
    return block;
  }
  // A private block (8 planes of 128 frames) in the heap.
  uint32_t PrivateBlock() {
    const uint32_t block = Scratch(sizeof(RenderBlock) + kPrivateBlockChannels * kPrivateChannelBytes);
    InitPrivateRenderBlock(*GuestRecord<RenderBlock>(block), block + sizeof(RenderBlock));
    return block;
  }
  static RenderBlock& Block(uint32_t block) { return *GuestRecord<RenderBlock>(block); }
  static be_f32* Plane(uint32_t block, uint32_t slot) { return GuestRecord<be_f32>(Block(block).planes[slot]); }

  static inline uint32_t memory_ = 0;
  uint32_t heap_ = 0;
  uint32_t noHighTable_ = 0;
};

}  // namespace korvend::soundengine::test
