#pragma once
// Mixing tests: test sources that render a known signal through slot 0,
// output blocks filled with a sentinel, and a probe of a node's render.

#include "generated/default/guest_class.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/graph/render_block.h"
#include "tests/soundengine/dsp_fixture.h"

#include <algorithm>
#include <vector>

namespace korvend::soundengine::test {

// A node whose render writes `channels` slots: slot j holds level x (j + 1)
// in every frame, or, with `impulse`, only slot impulseSlot holds 1 at
// frame 0 of the first render. Flags come from activeMask.
struct TestSource {
  EngineNode header;
  be_u32 channels;
  be_u32 activeMask;
  be_f32 level;
  be_u32 renders;
  be_u32 impulse;
  be_u32 impulseSlot;
  be_u32 frames;          // non-zero: the render sets the block's frames to it
  be_u32 doubleFlagMask;  // slots flagged with 2 instead of 1
};

inline void RenderTestSource(uint32_t node, uint32_t block) {
  TestSource& s = *GuestRecord<TestSource>(node);
  RenderBlock& b = *GuestRecord<RenderBlock>(block);
  s.renders = s.renders + 1u;
  if (s.frames != 0u) b.frames = uint32_t{s.frames};
  const uint32_t slots = std::min<uint32_t>({s.channels, b.capacity, kRenderSlotCount});
  for (uint32_t j = 0; j < slots; ++j) {
    b.active[j] = ((s.doubleFlagMask >> j) & 1u) != 0u ? 2 : (s.activeMask >> j) & 1u;
    if (b.planes[j] == 0u) continue;
    be_f32* plane = GuestRecord<be_f32>(b.planes[j]);
    for (uint32_t k = 0; k < std::min<uint32_t>(b.frames, kPrivateBlockFrames); ++k) {
      if (s.impulse != 0u) {
        plane[k] = j == s.impulseSlot && s.renders == 1u && k == 0u ? 1.0f : 0.0f;
      } else {
        plane[k] = float(s.level) * float(j + 1);
      }
    }
  }
  b.channels = uint32_t{s.channels};
}

// An allocator over an engine heap that refuses its refuseAt-th request
// (counting from 1) and serves all others.
struct CountingAllocator {
  be_u32 table;
  be_u32 heap;
  be_u32 requests;
  be_u32 refuseAt;
};

inline uint32_t CountedAllocate(uint32_t allocator, uint32_t size, uint32_t name, uint32_t alignment, int32_t kind) {
  CountingAllocator& a = *GuestRecord<CountingAllocator>(allocator);
  a.requests = a.requests + 1u;
  if (a.requests == a.refuseAt) return 0;
  return AllocateFromEngineHeap(a.heap, kind, static_cast<int32_t>(size), name, alignment);
}

inline uint32_t CountedFree(uint32_t allocator, uint32_t block) {
  return static_cast<uint32_t>(FreeEngineHeapBlock(GuestRecord<CountingAllocator>(allocator)->heap, block));
}

inline constexpr GuestFunctionDef kMixTestFunctions[] = {GUEST_FUNCTION(RenderTestSource), GUEST_FUNCTION(CountedAllocate),
                                                         GUEST_FUNCTION(CountedFree)};

class MixTest : public DspTest {
 protected:
  static constexpr float kSentinel = 9.0f;
  static constexpr uint32_t kOutFloats = 260;

  static void SetUpTestSuite() { LoadTitleWithRecorder(kMixTestFunctions); }
  void SetUp() override {
    DspTest::SetUp();
    sourceTable_ = Scratch(8);
    GuestRecord<be_u32>(sourceTable_)[0] = GuestAddressOf<&RenderTestSource>();
    counting_ = Scratch(sizeof(CountingAllocator) + 16);
    const uint32_t table = counting_ + sizeof(CountingAllocator);
    be_u32* slots = GuestRecord<be_u32>(table);
    slots[0] = GuestAddressOf<&CountedAllocate>();
    slots[1] = GuestAddressOf<&CountedAllocate>();
    slots[2] = 0u;
    slots[3] = GuestAddressOf<&CountedFree>();
    Counting().table = table;
    Counting().heap = heap_;
  }
  CountingAllocator& Counting() { return *GuestRecord<CountingAllocator>(counting_); }
  static TestSource& Source(uint32_t source) { return *GuestRecord<TestSource>(source); }
  uint32_t SourceOf(uint32_t channels, uint32_t activeMask, float level) {
    const uint32_t source = Scratch(sizeof(TestSource));
    TestSource& s = Source(source);
    s.header.table = sourceTable_;
    s.header.allocator = heap_;
    s.channels = channels;
    s.activeMask = activeMask;
    s.level = level;
    return source;
  }
  uint32_t ImpulseOn(uint32_t slot, uint32_t channels) {
    const uint32_t source = SourceOf(channels, (1u << channels) - 1u, 0.0f);
    Source(source).impulse = 1u;
    Source(source).impulseSlot = slot;
    return source;
  }
  // 16 planes of kOutFloats sentinels, every flag set to `flag`.
  uint32_t OutBlock(uint32_t capacity, uint32_t frames = kPrivateBlockFrames, uint8_t flag = 0) {
    const uint32_t block = Scratch(sizeof(RenderBlock) + kRenderSlotCount * 4 * kOutFloats);
    RenderBlock& b = Block(block);
    for (uint32_t j = 0; j < kRenderSlotCount; ++j) {
      b.planes[j] = block + sizeof(RenderBlock) + j * 4 * kOutFloats;
      std::fill_n(Plane(block, j), kOutFloats, be_f32{kSentinel});
      b.active[j] = flag;
    }
    b.capacity = capacity;
    b.frames = frames;
    b.rate = kMaxSampleRate;
    return block;
  }
  // Every frame of the slot below `frames` equals `value`.
  static bool Holds(uint32_t block, uint32_t slot, float value, uint32_t from, uint32_t to) {
    for (uint32_t k = from; k < to; ++k) {
      if (float(Plane(block, slot)[k]) != value) return false;
    }
    return true;
  }
  static void Render(uint32_t node, uint32_t block) { CallVirtual<void>(node, kNodeSlotRender, block); }

  uint32_t sourceTable_ = 0;
  uint32_t counting_ = 0;  // a CountingAllocator over heap_
};

}  // namespace korvend::soundengine::test
