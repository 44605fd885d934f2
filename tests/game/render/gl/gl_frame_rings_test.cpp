// The per-frame vertex and index rings: bump allocation inside the current
// frame's entry, exact fits, refusals that change nothing.

#include "game/render/gl/gl_frame_rings.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <fmt/format.h>

namespace korvend::render::test {
namespace {

class GlFrameRingsTest : public GlDeviceFixture {};

TEST_F(GlFrameRingsTest, RingsAreLockedOnceAndStartEmpty) {
  const GlDeviceState& s = state();
  EXPECT_EQ(s.vertex_ring_capacity, kVertexRingCapacity);
  EXPECT_EQ(s.index_ring_capacity, kIndexRingCapacity);
  // All frames are checked, not just the current one, because an allocation only touches the entry
  // at frame_index.
  for (uint32_t frame = 0; frame < kGlFrameCount; ++frame) {
    for (const GlRingRecord* ring : {&s.vertex_ring[frame], &s.index_ring[frame]}) {
      EXPECT_NE(ring->buffer, 0u);
      EXPECT_NE(ring->base, 0u);
      // The cursor equals base plus used. The allocation test checks the same rule after refusals
      // and when the entry is full.
      EXPECT_EQ(ring->cursor, ring->base);
      EXPECT_EQ(ring->used, 0u);
    }
  }
}

TEST_F(GlFrameRingsTest, AllocationsBumpTheCurrentEntryAndRefuseWhatDoesNotFit) {
  using Alloc = uint32_t (*)(uint32_t, GuestPtr<be_u32>);
  struct Case {
    const char* name;
    Alloc alloc;
    uint32_t capacity;
    uint32_t first;        // size of the first request
    uint32_t first_taken;  // bytes it takes
  };
  // The vertex ring rounds sizes up, so 20 bytes take 32 while a request for 16 takes 16. The
  // index ring takes 20 bytes as they are.
  const Case cases[] = {
      {"vertex", &AllocVertexRing, kVertexRingCapacity, 20, 32},
      {"index", &AllocIndexRing, kIndexRingCapacity, 20, 20},
  };
  GuestStackScratch offset_word(4);
  GuestPtr<be_u32> offset(offset_word.address());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlDeviceState& s = state();
    // A reference to the live record, so each check below sees what the last call changed.
    GlRingRecord& ring = (c.alloc == &AllocVertexRing ? s.vertex_ring : s.index_ring)[s.frame_index];
    uint32_t base = ring.base;

    EXPECT_EQ(c.alloc(c.first, offset), base);
    EXPECT_EQ(*offset, 0u);
    EXPECT_EQ(ring.used, c.first_taken);
    *offset = 0xDEADu;
    EXPECT_EQ(c.alloc(16, offset), base + c.first_taken);
    // The offset counts from the start of the entry, not from guest address 0: 32 for the vertex
    // ring, 20 for the index ring.
    EXPECT_EQ(*offset, c.first_taken);
    EXPECT_EQ(c.alloc(16, GuestPtr<be_u32>()), base + c.first_taken + 16) << "the offset is optional";

    // The rest of the entry fits exactly; one byte more, or a size that
    // would wrap, is refused and changes nothing.
    uint32_t rest = c.capacity - ring.used;
    // By now 64 bytes of the vertex entry are used, or 52 of the index entry. In 32 bits 52 +
    // 0xFFFFFFF8 wraps to 44, which a plain sum check would take as fitting.
    for (uint32_t refused : {rest + 1, 0xFFFFFFF8u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(fmt::format("refused 0x{:X}", refused));
      *offset = 0xDEADu;
      EXPECT_EQ(c.alloc(refused, offset), 0u);
      EXPECT_EQ(*offset, 0xDEADu);
      // The capacity less the rest is the use before the refusal, so a refused request must not
      // move it.
      EXPECT_EQ(ring.used, c.capacity - rest);
      EXPECT_EQ(ring.cursor, base + ring.used);
    }
    EXPECT_EQ(c.alloc(rest, offset), base + c.capacity - rest);
    EXPECT_EQ(ring.used, c.capacity);
    EXPECT_EQ(c.alloc(1, offset), 0u);
    EXPECT_EQ(ring.cursor, base + c.capacity);
  }
}

TEST_F(GlFrameRingsTest, ARingWithoutItsBufferHandsOutNothing) {
  GlDeviceState& s = state();
  GlRingRecord& ring = s.vertex_ring[s.frame_index];
  // Zeroing the record leaves used at 0, so 16 bytes would fit by size. The refusal has to come
  // from the missing buffer.
  ring = {};
  EXPECT_EQ(AllocVertexRing(16, GuestPtr<be_u32>()), 0u);
  EXPECT_EQ(ring.used, 0u);
}

}  // namespace
}  // namespace korvend::render::test
