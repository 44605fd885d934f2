// Client arrays: pointer calls, enables and the streams they bind or unbind,
// constant vectors, primitive restart and the choice of an array buffer's
// declaration.

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "game/render/gl/gl_vertex_slots.h"
#include "platform/d3d/buffers.h"
#include "tests/game/render/gl/gl_vertex_array_fixture.h"

#include <functional>

namespace korvend::render::test {
namespace {

// Checks the client array entry points against the table of 16 array slots and the stream calls
// they cause. Positions use slot 0, normals 2, colours 3 and the coordinates of client unit n slot
// 8 + n; a generic attribute uses its own index. Pointer calls fill a slot, enabling marks it, and
// a disabled slot can take a constant instead. With an array buffer bound, some pointer calls bind
// the stream at once, and the slots' pointers later decide which of the buffer's declarations is
// selected.
class GlVertexArraysTest : public GlVertexArrayFixture {};

TEST_F(GlVertexArraysTest, PointerCallsStoreTheEffectiveStrideAndRefuseUnknownTypes) {
  struct Case {
    const char* name;
    std::function<void()> call;
    uint32_t slot;
    uint32_t stride;
    int32_t size;
    uint32_t type;
  };
  // A stride of 0 becomes size times bytes per component: three floats give 3 * 4 = 12, three
  // fixed values 3 * 2 = 6, two half floats 2 * 2 = 4. The last case has to stay on slot 0, since
  // the refusals after the loop expect its stride of 28.
  const Case cases[] = {
      {"vertex floats", [] { glVertexPointer(3, kGlFloat, 0, 0x40001000); }, 0, 12, 3, kGlFloat},
      {"colour bytes", [] { glColorPointer(4, kGlUnsignedByte, 0, 0x40001000); }, 3, 4, 4, kGlUnsignedByte},
      {"fixed is two bytes", [] { glVertexPointer(3, kGlFixed, 0, 0x40001000); }, 0, 6, 3, kGlFixed},
      {"half floats", [] { glTexCoordPointer(2, kGlHalfFloat, 0, 0x40001000); }, 8, 4, 2, kGlHalfFloat},
      {"own packed type", [] { glVertexAttribPointerARB(7, 1, kGlPackedType, 1, 0, 0x40001000); }, 7, 4, 1,
       kGlPackedType},
      {"normals take three", [] { glNormalPointer(kGlShort, 0, 0x40001000); }, 2, 6, 3, kGlShort},
      {"given stride kept", [] { glVertexPointer(3, kGlFloat, 28, 0x40001000); }, 0, 28, 3, kGlFloat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.call();
    const GlArraySlot& slot = block().slots[c.slot];
    EXPECT_EQ(slot.stride, c.stride);
    EXPECT_EQ(slot.size, c.size);
    EXPECT_EQ(slot.type, c.type);
    EXPECT_EQ(slot.pointer, 0x40001000u);
    EXPECT_EQ(slot.buffer_bound, 0u);
    EXPECT_EQ(slot.enabled, 0);
    EXPECT_TRUE(TakeTexts().empty()) << "client-memory arrays are bound by the draw";
  }

  // GL_INT is not an array type: the slot keeps its last pointer call.
  glVertexPointer(2, 0x1404, 0, 0x40002000);
  glVertexAttribPointerARB(16, 3, kGlFloat, 0, 0, 0x40002000);
  EXPECT_EQ(block().slots[0].stride, 28u);
  EXPECT_EQ(block().slots[0].size, 3);
  EXPECT_EQ(block().slots[0].pointer, 0x40001000u);
}

TEST_F(GlVertexArraysTest, WithAnArrayBufferPackedArraysAndInterleavedPositionsBindTheBuffer) {
  uint32_t vertices = BindArrayBufferRecord().vertex_buffer;
  TakeTexts();
  // The stride of 32 makes these coordinates interleaved, so the call is stored without a stream
  // write; positions with the same stride do bind.
  glTexCoordPointer(2, kGlFloat, 32, 12);
  EXPECT_TRUE(TakeTexts().empty()) << "interleaved coordinates are the declaration's";
  EXPECT_EQ(block().slots[8].buffer_bound, 1u);

  glVertexPointer(3, kGlFloat, 32, 0);
  // Stride 0 means packed, so normals bind their own stream with a computed stride of 12. The 64
  // stays in the slot and does not reach the stream offset.
  glNormalPointer(kGlFloat, 0, 64);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{StreamText(0, vertices, 0, 32), StreamText(2, vertices, 0, 12)}))
      << "always at offset 0, whatever the pointer";
  EXPECT_EQ(block().slots[2].pointer, 64u);
}

TEST_F(GlVertexArraysTest, DisablingUnbindsTheStreamAndEnablingBindsNothing) {
  for (uint32_t slot : {0u, 3u, 11u, 15u}) {
    glEnableVertexAttribArrayARB(slot);
    EXPECT_EQ(block().slots[slot].enabled, 1);
    EXPECT_TRUE(TakeTexts().empty());
    glDisableVertexAttribArrayARB(slot);
    EXPECT_EQ(block().slots[slot].enabled, 0);
    EXPECT_EQ(TakeTexts(), std::vector<std::string>{StreamText(slot, 0, 0, 0)});
  }

  glEnableClientState(kGlColorArray);
  EXPECT_EQ(block().slots[3].enabled, 1);
  glDisableClientState(kGlColorArray);
  glClientActiveTexture(kGlTexture0 + 2);
  glDisableClientState(kGlTextureCoordArray);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{StreamText(3, 0, 0, 0), StreamText(10, 0, 0, 0)}));

  glDisableVertexAttribArrayARB(16);
  glDisableClientState(0x8077);
  EXPECT_TRUE(TakeTexts().empty());
}

TEST_F(GlVertexArraysTest, TheTwelveConstantVectorsHoldTheirIndex) {
  uint32_t buffer = block().constant_vectors;
  ASSERT_NE(buffer, 0u);
  const be_f32* floats = GuestRecord<be_f32>(d3d::D3DVertexBufferLock(buffer, 0, 0, 0));
  // Twelve vectors of four floats: entry i belongs to vector i / 4, so floats 24 to 27 are all 6.
  for (uint32_t i = 0; i < 48; ++i) EXPECT_EQ(floats[i], static_cast<float>(i / 4)) << "float " << i;
}

TEST_F(GlVertexArraysTest, ConstantVectorsBindOnlyInRangeToDisabledSlots) {
  uint32_t vectors = block().constant_vectors;
  BindConstantVector(block(), 5, 11);
  // Each vector takes 16 bytes, so vector 11 starts at 11 * 16 = 176. The stride of 0 makes each
  // vertex read the same vector.
  EXPECT_EQ(TakeTexts(), std::vector<std::string>{StreamText(5, vectors, 176, 0)});

  BindConstantVector(block(), 5, 12);
  BindConstantVector(block(), 5, -1);
  BindConstantVector(block(), 16, 1);
  // Enabled last, because an enabled slot is refused even for a valid vector and would mask the
  // range checks above.
  block().slots[5].enabled = 1;
  BindConstantVector(block(), 5, 3);
  EXPECT_TRUE(TakeTexts().empty());
}

TEST_F(GlVertexArraysTest, AttribConstantBindsAVectorOrEmitsOneFloat) {
  uint32_t vectors = block().constant_vectors;
  glVertexAttrib1sARB(7, 6);
  EXPECT_EQ(TakeTexts(), std::vector<std::string>{StreamText(7, vectors, 96, 0)});

  // These two values lie just outside 0 to 11, so no ready vector exists and the float is written
  // to the ring.
  for (int16_t value : {int16_t{12}, int16_t{-1}}) {
    SCOPED_TRACE(value);
    // Both are read before the call, which moves the ring on: used becomes the stream offset, and
    // cursor is the address the float is written to.
    uint32_t offset = Ring().used;
    uint32_t copy = Ring().cursor;
    glVertexAttrib1sARB(7, value);
    EXPECT_EQ(*GuestRecord<be_f32>(copy), static_cast<float>(value));
    std::vector<std::string> texts = TakeTexts();
    ASSERT_EQ(texts.size(), 2u);
    // The four bytes are invalidated before the stream points at them, so that the GPU does not
    // read stale data there.
    EXPECT_EQ(texts[0], fmt::format("InvalidateGpuCache(address=0x{:X}, size=4, flags=0)", copy));
    EXPECT_EQ(texts[1], StreamText(7, Ring().buffer, offset, 0));
  }

  // Inside glBegin a small value still binds the vector.
  glBegin(4);
  glVertexAttrib1sARB(7, 2);
  EXPECT_EQ(TakeTexts(), std::vector<std::string>{StreamText(7, vectors, 32, 0)});
  EXPECT_EQ(block().immediate[7].vertex_count, 0);
}

TEST_F(GlVertexArraysTest, PrimitiveRestartFollowsTheClientState) {
  glEnableClientState(kGlPrimitiveRestartNv);
  EXPECT_EQ(block().flags & kGlPrimitiveRestartFlag, kGlPrimitiveRestartFlag);
  glDisableClientState(kGlPrimitiveRestartNv);
  EXPECT_EQ(block().flags & kGlPrimitiveRestartFlag, 0u);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"SetRasterModeFlag(value=1)", "SetRasterModeFlag(value=0)"}));
}

TEST_F(GlVertexArraysTest, ClientTextureUnitsPastSevenAreIgnored) {
  glClientActiveTexture(kGlTexture0 + 7);
  EXPECT_EQ(block().client_active_unit, 7u);
  glClientActiveTexture(kGlTexture0 + 8);
  glClientActiveTexture(kGlTexture0 - 1);
  EXPECT_EQ(block().client_active_unit, 7u);
  glTexCoordPointer(2, kGlFloat, 0, 0x40001000);
  // Unit 7 owns slot 15, the last one; accepting unit 8 would have reached slot 16.
  EXPECT_EQ(block().slots[15].pointer, 0x40001000u);
}

TEST_F(GlVertexArraysTest, BufferDeclarationFollowsTheCoordinateSetsTheSlotsPointAt) {
  GlBufferObject& buffer = BindArrayBufferRecord();
  // Coordinate sets start at byte 12 and lie 8 bytes apart, so a slot's set is (pointer - 12) / 8;
  // a pointer of 28 means set 2.
  buffer.texcoord_base = 12u;
  const uint32_t routing0 = NewDeclaration();
  const uint32_t routing11 = NewDeclaration();
  const uint32_t extra = NewDeclaration();
  // The routing index has three base-3 digits: the set of slot 8 times 9, that of slot 9 times 3,
  // plus that of slot 10, with 0 for a disabled slot. Slot 8 on set 1 and slot 10 on set 2 give
  // 11.
  buffer.routing_declarations[0] = routing0;
  buffer.routing_declarations[11] = routing11;
  buffer.extra_declaration = extra;
  TakeTexts();
  auto selected = [](uint32_t declaration) { return fmt::format("SetVertexDeclaration(declaration=0x{:X})", declaration); };
  auto point = [&](uint32_t slot, uint32_t set) {
    block().slots[slot].enabled = 1;
    block().slots[slot].size = 2;
    block().slots[slot].pointer = 12 + set * 8;
  };

  glSelectBufferDeclaration(0);
  EXPECT_EQ(TakeTexts(), std::vector<std::string>{"SetVertexDeclaration(declaration=0)"});

  glSelectBufferDeclaration(1);
  EXPECT_EQ(TakeTexts(), std::vector<std::string>{selected(routing0)})
      << "no coordinate slot on: routing 0";

  point(8, 1);
  point(10, 2);
  glSelectBufferDeclaration(1);
  EXPECT_EQ(TakeTexts(), std::vector<std::string>{selected(routing11)}) << "9 + 0 + 2";

  point(9, 3);
  glSelectBufferDeclaration(1);
  point(9, 0);
  // Slots 8, 9 and 10 now point at sets 2, 0 and 2, which gives 18 + 0 + 2 = 20.
  point(8, 2);
  glSelectBufferDeclaration(1);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{selected(extra), selected(extra)}))
      << "a digit of 3 and the index 20 take the extra declaration";

  point(8, 0);
  block().slots[1].enabled = 1;
  glSelectBufferDeclaration(1);
  EXPECT_EQ(TakeTexts(), std::vector<std::string>{selected(extra)}) << "slot 1 on";

  buffer.extra_declaration = 0u;
  glSelectBufferDeclaration(1);
  // Slot 1 goes off again so that the index counts: 9 + 0 + 1 = 10, an entry this test leaves
  // unfilled.
  block().slots[1].enabled = 0;
  point(8, 1);
  point(10, 1);
  glSelectBufferDeclaration(1);
  BufferState().array_binding = 0u;
  glSelectBufferDeclaration(1);
  EXPECT_TRUE(TakeTexts().empty()) << "no declaration built (extra, routing 10), or no array buffer: the current one stays";
}

}  // namespace
}  // namespace korvend::render::test
