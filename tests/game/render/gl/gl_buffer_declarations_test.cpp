// Vertex formats of array buffers: the layout of a mask, the routing
// declarations built per texture-coordinate set count and their elements.

#include "game/render/gl/gl_buffer_declarations.h"
#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_vertex_elements.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <fmt/format.h>

namespace korvend::render::test {
namespace {

using d3d::D3DVertexElement;

// Builds an expected element. The fourth field is 0 in all the elements these tests compare, so it
// isn't a parameter.
D3DVertexElement E(uint32_t stream, uint32_t offset, uint32_t type, uint32_t usage, uint32_t index) {
  return {stream, offset, type, 0, usage, index};
}

// Reads the elements back from the declaration object behind the handle, so the tests compare what
// was really created and not the builder's input.
std::vector<D3DVertexElement> ElementsOf(uint32_t declaration) {
  return d3d::DeclarationElements(*GuestRecord<d3d::D3DVertexDeclaration>(declaration));
}

// Lists, in rising order, the routing slots that hold a declaration; a handle of 0 means the slot
// was not built.
std::vector<int> BuiltSlots(const GlBufferObject& record) {
  std::vector<int> built;
  for (uint32_t t = 0; t < kGlRoutingDeclarationCount; ++t) {
    if (record.routing_declarations[t] != 0) built.push_back(static_cast<int>(t));
  }
  return built;
}

class GlBufferDeclarationsTest : public GlDeviceFixture {
 protected:
  // Binds name 1 without generating it first, which glBindBuffer accepts. Names start at 1 and
  // records at 0, so name 1 is records[0].
  GlBufferObject& BindArrayBuffer() {
    glBindBuffer(kGlArrayBuffer, 1);
    return BufferState().records[0];
  }
};

TEST(ComputeVertexLayout, ComponentsFollowInBitOrderAndMissingOnesTakeNoSpace) {
  // The five components take 12, 12, 8, 16 and 16 bytes, which puts them at 0, 12, 24, 32 and 48
  // and ends at 64.
  GlVertexLayout layout = ComputeVertexLayout(0x1 | 0x8 | 0x20 | 0x100 | 0x1000);
  EXPECT_EQ(layout.offsets[0], 0u);
  EXPECT_EQ(layout.offsets[3], 12u);
  EXPECT_EQ(layout.offsets[5], 24u);
  EXPECT_EQ(layout.offsets[8], 32u);
  EXPECT_EQ(layout.offsets[12], 48u);
  // An absent component has offset 0, the same as a position at the start, so the mask and not the
  // offset tells whether a component is there.
  EXPECT_EQ(layout.offsets[1], 0u) << "absent normal";
  EXPECT_EQ(layout.size, 64u);
  // All thirteen bits set give 164 bytes, which pins down the size of each component, including
  // those the first mask leaves out.
  EXPECT_EQ(ComputeVertexLayout(0x1FFF).size, 12u + 12 + 16 + 12 + 4 * 8 + 5 * 16);
}

TEST_F(GlBufferDeclarationsTest, TwoSetsBuildFiveRoutingsAndASecondStreamExtra) {
  GlBufferObject& record = BindArrayBuffer();
  // The position takes 12 bytes, so the two coordinate sets sit at 12 and 20.
  SetBufferVertexFormat(kFormatPosition | 0x10 | 0x20);
  EXPECT_EQ(record.texcoord_base, 12u);
  EXPECT_EQ(record.flags & kGlBufferVertexFormat, kGlBufferVertexFormat);
  // Two sets spread over three coordinate outputs could be chosen in eight ways, but only five of
  // them get a declaration.
  EXPECT_EQ(BuiltSlots(record), (std::vector<int>{0, 1, 3, 4, 9}));
  // This format has no blend indices of its own, so each declaration reads them as a single float
  // from stream 7 instead.
  const auto blend_fallback = E(7, 0, kElementFloat1, kUsageBlendIndices, 0);
  // Slot 1 routes (0, 0, 1): sets at 12 and 20.
  EXPECT_EQ(ElementsOf(record.routing_declarations[1]),
            (std::vector<D3DVertexElement>{E(0, 0, kElementFloat3, kUsagePosition, 0),
                                           E(0, 12, kElementFloat2, kUsageTexCoord, 0),
                                           E(0, 12, kElementFloat2, kUsageTexCoord, 1),
                                           E(0, 20, kElementFloat2, kUsageTexCoord, 2), blend_fallback}));
  ASSERT_NE(record.extra_declaration, 0u);
  // The extra declaration routes the sets as (0, 1, 0) and then repeats position and coordinates
  // from stream 1. The second stream uses the same offsets, but its position has usage index 1 and
  // its coordinates start at index 4.
  EXPECT_EQ(ElementsOf(record.extra_declaration),
            (std::vector<D3DVertexElement>{
                E(0, 0, kElementFloat3, kUsagePosition, 0), E(0, 12, kElementFloat2, kUsageTexCoord, 0),
                E(0, 20, kElementFloat2, kUsageTexCoord, 1), E(0, 12, kElementFloat2, kUsageTexCoord, 2),
                blend_fallback, E(1, 0, kElementFloat3, kUsagePosition, 1),
                E(1, 12, kElementFloat2, kUsageTexCoord, 4), E(1, 20, kElementFloat2, kUsageTexCoord, 5),
                E(1, 12, kElementFloat2, kUsageTexCoord, 6)}));
}

TEST_F(GlBufferDeclarationsTest, RoutingSlotsPerSetCount) {
  struct Case {
    uint32_t sets_mask;
    std::vector<int> slots;
    bool extra;
  };
  // The bits 0x10 to 0x80 are the four coordinate sets. A format without sets has no routings but
  // still gets the extra declaration, three sets are the one case here without it, and four sets
  // build fewer routings than three.
  const Case cases[] = {
      {0x00, {}, true},
      {0x10, {0}, true},
      {0x70, {0, 1, 3, 4, 5, 6, 7, 9, 11, 15}, false},
      {0xF0, {0, 3, 5, 6}, true},
  };
  GlBufferObject& record = BindArrayBuffer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sets_mask);
    // The same record is formatted again on each pass, so slots from the pass before must be
    // emptied. After 0x70 filled ten slots, 0xF0 must leave just four.
    SetBufferVertexFormat(kFormatPosition | c.sets_mask);
    EXPECT_EQ(BuiltSlots(record), c.slots);
    EXPECT_EQ(record.extra_declaration != 0, c.extra);
  }
}

TEST_F(GlBufferDeclarationsTest, EveryComponentHasItsElementAndBlendIndicesComeFromTheVertexWhenPresent) {
  GlBufferObject& record = BindArrayBuffer();
  // Component 0x8 takes the 12 bytes from 40 to 52 but gets no element, which is why the
  // coordinates are read at 52 while texcoord_base says 40. With one set present, all three
  // coordinate outputs read that same offset.
  SetBufferVertexFormat(0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x100 | 0x400 | 0x800 | 0x1000);
  EXPECT_EQ(record.texcoord_base, 40u) << "the reserved 12 bytes are not counted";
  EXPECT_EQ(ElementsOf(record.routing_declarations[0]),
            (std::vector<D3DVertexElement>{
                E(0, 0, kElementFloat3, kUsagePosition, 0), E(0, 12, kElementFloat3, kUsageNormal, 0),
                E(0, 24, kElementFloat4, kUsageTangent, 0), E(0, 52, kElementFloat2, kUsageTexCoord, 0),
                E(0, 52, kElementFloat2, kUsageTexCoord, 1), E(0, 52, kElementFloat2, kUsageTexCoord, 2),
                E(0, 60, kElementFloat4, kUsageColor, 0), E(0, 76, kElementFloat4, kUsageBlendWeight, 0),
                E(0, 92, kElementFloat4, kUsageBlendIndices, 0), E(0, 108, kElementFloat4, kUsageBinormal, 0)}));
}

TEST_F(GlBufferDeclarationsTest, AnEarlierFormatsDeclarationsAreReleased) {
  GlBufferObject& record = BindArrayBuffer();
  SetBufferVertexFormat(kFormatPosition | 0x10);
  // Both handles are copied before the second format call, which overwrites the record's fields.
  uint32_t routing = record.routing_declarations[0];
  uint32_t extra = record.extra_declaration;
  TakeTexts();
  SetBufferVertexFormat(kFormatPosition);
  std::vector<std::string> texts = TakeTexts();
  for (uint32_t handle : {routing, extra}) {
    bool released = false;
    for (const std::string& text : texts) {
      // A release is recognised by the handle's hexadecimal form in the recorded text, so the
      // format here must match the recorder's.
      released |= text.starts_with("ResourceDestroyed") &&
                  text.find(fmt::format("0x{:X}", handle)) != std::string::npos;
    }
    EXPECT_TRUE(released) << fmt::format("0x{:X}", handle);
  }
  // A position-only format builds no routing, so the slot ends at 0. The extra declaration is not
  // checked this way because the new format makes one of its own.
  EXPECT_EQ(record.routing_declarations[0], 0u);
}

TEST_F(GlBufferDeclarationsTest, WithoutAnArrayBufferNothingIsBuilt) {
  // Drops whatever the fixture's set-up recorded, so that an empty list afterwards means the
  // format call reached no device function.
  TakeTexts();
  SetBufferVertexFormat(kFormatPosition);
  EXPECT_TRUE(TakeTexts().empty());
}

}  // namespace
}  // namespace korvend::render::test
