// The draws: prebuilt declarations, layout and primitive tables, client
// arrays and indices copied into the rings, buffer draws and immediate mode.

#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_frame_rings.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "game/render/gl/gl_vertex_elements.h"
#include "tests/game/render/gl/gl_vertex_array_fixture.h"

#include <fmt/format.h>

#include <cstring>

namespace korvend::render::test {
namespace {

// Draws from client arrays, index lists, bound buffers and glBegin/glEnd, and checks both the
// recorded call texts and the vertex values decoded at the draw. Client data is placed in guest
// memory; a draw copies what it needs into the frame's ring, points the streams at the copy and
// picks one of the prebuilt declarations, while data in a bound buffer is drawn in place. The
// tests share the array slots and buffer bindings, so some put them back at the end. Decoded draws
// are fetched from the recorder before the texts are taken.
std::string Hex(uint32_t value) { return value < 0x10000 ? fmt::format("{}", value) : fmt::format("0x{:X}", value); }

class GlDrawTest : public GlVertexArrayFixture {
 protected:
  uint32_t Guest(uint32_t size) {
    uint32_t address = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    // Cleared so that components a test does not write read as 0; the colour array further down
    // relies on it for green and blue.
    std::memset(GuestRecord<uint8_t>(address), 0, size);
    return address;
  }

  // `count` positions (v, 10v, 100v) of three floats, packed.
  uint32_t Positions(uint32_t count) {
    uint32_t address = Guest(count * 12);
    // Guest memory is big-endian, so the values go through be_f32 and not through plain floats.
    auto* floats = GuestRecord<be_f32>(address);
    for (uint32_t v = 0; v < count; ++v) {
      // The pattern makes a decoded value tell its vertex and component: vertex 6 reads (6, 60,
      // 600), so 60 can only be its y.
      floats[v * 3] = static_cast<float>(v);
      floats[v * 3 + 1] = 10.0f * static_cast<float>(v);
      floats[v * 3 + 2] = 100.0f * static_cast<float>(v);
    }
    return address;
  }

  // Normal and tangent as constants, so that every element of a prebuilt
  // declaration has a stream and the draws decode.
  static void BindConstantNormalAndTangent() {
    glNormal3f(0.0f, 0.0f, 1.0f);
    glVertexAttrib1sARB(6, 0);
  }

  static const d3d::DecodedAttribute* Attribute(const d3d::DecodedDraw& draw, uint32_t usage) {
    for (const auto& attribute : draw.attributes) {
      // Matches the first set of a usage only. The result points into the draw passed in, so that
      // draw must outlive it, and it is null if the declaration lacks the usage.
      if (attribute.element.usage == usage && attribute.element.usage_index == 0) return &attribute;
    }
    return nullptr;
  }

  std::vector<std::string> DrawTexts() {
    std::vector<std::string> texts;
    // Takes all texts and throws away those that are not draws, so calls needed for another check
    // must be read beforehand.
    for (const std::string& text : TakeTexts()) {
      if (text.starts_with("Draw")) texts.push_back(text);
    }
    return texts;
  }
};

TEST_F(GlDrawTest, SetUpBuildsTheEighteenClientDeclarations) {
  for (uint32_t i = 0; i < kGlPrebuiltDeclarationCount; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(state().declarations[i], 0u);
    auto elements = d3d::DeclarationElements(*GuestRecord<d3d::D3DVertexDeclaration>(state().declarations[i]));
    // Four fixed elements plus the coordinate sets: declaration 10 has 4 + 10 % 9 = 5.
    ASSERT_EQ(elements.size(), 4 + i % 9);
    EXPECT_EQ(elements[0], (d3d::D3DVertexElement{0, 0, kElementFloat3, 0, kUsagePosition, 0}));
    EXPECT_EQ(elements[1], (d3d::D3DVertexElement{2, 0, kElementFloat3, 0, kUsageNormal, 0}));
    uint32_t color = i < 9 ? kElementFloat4 : kElementUbyte4N;
    EXPECT_EQ(elements[2], (d3d::D3DVertexElement{3, 0, color, 0, kUsageColor, 0}));
    EXPECT_EQ(elements[3], (d3d::D3DVertexElement{6, 0, kElementFloat3, 0, kUsageTangent, 0}));
    for (uint32_t k = 0; k < i % 9; ++k) {
      EXPECT_EQ(elements[4 + k], (d3d::D3DVertexElement{8 + k, 0, kElementFloat2, 0, kUsageTexCoord, k}));
    }
  }
}

TEST_F(GlDrawTest, LayoutAndPrimitiveTables) {
  GlArraySlot slots[kGlArraySlotCount] = {};
  slots[8].enabled = 1;
  slots[10].enabled = 1;
  // The highest enabled coordinate slot counts, not the number of enabled ones. Slots 8 and 10
  // need sets 0 to 2, hence declaration 3, although slot 9 is off.
  EXPECT_EQ(SelectArrayDeclaration(slots), state().declarations[3]) << "slots 8 and 10";
  for (GlArraySlot& slot : slots) slot = {};
  slots[3].enabled = 1;
  slots[3].type = kGlUnsignedByte;
  slots[8].enabled = 1;
  // A byte colour moves the choice up by nine: 9 + 1 coordinate set = 10.
  EXPECT_EQ(SelectArrayDeclaration(slots), state().declarations[10]) << "byte colour and unit 0";

  struct FvfCase {
    std::vector<std::pair<uint32_t, int32_t>> enabled;  // slot, size
    uint32_t fvf;
  };
  // Position gives 0x002, normal 0x010 and colour 0x040, together 0x052; slots 1, 4 and 7 add
  // nothing. The number of coordinate sets goes in from bit 8 and a two-bit size code for each set
  // from bit 16: sizes 2, 1, 3 and 4 give codes 0, 3, 1 and 2. In the last case slot 15 counts as
  // the first set, and its size of 5 leaves the code at 0.
  const FvfCase fvf_cases[] = {
      {{{0, 3}, {2, 3}, {3, 4}}, 0x052},
      {{{1, 4}, {4, 4}, {7, 1}}, 0x000},
      {{{0, 3}, {8, 2}, {9, 1}, {10, 3}, {11, 4}}, 0x002 | 0x400 | (3u << 18) | (1u << 20) | (2u << 22)},
      {{{0, 3}, {15, 5}}, 0x102},
  };
  for (const FvfCase& c : fvf_cases) {
    GlArraySlot table[kGlArraySlotCount] = {};
    for (auto [slot, size] : c.enabled) {
      table[slot].enabled = 1;
      table[slot].size = size;
    }
    EXPECT_EQ(BuildArrayFvf(table), c.fvf) << fmt::format("0x{:X}", c.fvf);
  }

  // The line loop, the quad strip and the unknown mode 42 all come out as 4, the same as plain
  // triangles.
  const std::pair<uint32_t, uint32_t> primitives[] = {{kGlPoints, 1},       {kGlLines, 2},      {kGlLineLoop, 4},
                                                      {kGlLineStrip, 3},    {kGlTriangles, 4},  {kGlTriangleStrip, 6},
                                                      {kGlTriangleFan, 5},  {kGlQuads, 13},     {kGlQuadStrip, 4},
                                                      {42, 4}};
  for (auto [mode, type] : primitives) EXPECT_EQ(GlPrimitiveToD3D(mode, 4), type) << mode;
  // Polygons alone depend on the vertex count here: four vertices become a quad, five a fan.
  EXPECT_EQ(GlPrimitiveToD3D(kGlPolygon, 4), 13u);
  EXPECT_EQ(GlPrimitiveToD3D(kGlPolygon, 5), 5u) << "a convex polygon is a fan";
}

TEST_F(GlDrawTest, DrawArraysCopiesTheAskedVerticesOfTheClientArrays) {
  BindConstantNormalAndTangent();
  glColor4f(0.5f, 0.25f, 1.0f, 1.0f);
  uint32_t positions = Positions(10);
  glVertexPointer(3, kGlFloat, 0, positions);
  glEnableClientState(kGlVertexArray);
  TakeTexts();

  glDrawArrays(kGlTriangles, 0, 0);
  EXPECT_TRUE(TakeTexts().empty());

  // Read before the draw, because this is the offset where the draw will place its copy.
  uint32_t used = Ring().used;
  // Vertices 6 to 8 are copied, 3 * 12 = 36 bytes. The copy begins with vertex 6, so the draw
  // itself starts at 0.
  glDrawArrays(kGlTriangles, 6, 3);
  uint32_t address = Ring().base + used;
  auto draws = recorder_.Draws();
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{
                             fmt::format("InvalidateGpuCache(address={}, size=36, flags=0)", Hex(address)),
                             StreamText(0, Ring().buffer, used, 12),
                             fmt::format("SetVertexDeclaration(declaration={})", Hex(state().declarations[0])),
                             "DrawVertices(primitive=4, start=0, count=3)",
                             "SetVertexDeclaration(declaration=0)",
                         }))
      << "one copy and a cache invalidation; nothing is created or locked";
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].vertices.error, "");
  const d3d::DecodedAttribute* position = Attribute(draws[0].vertices, kUsagePosition);
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->values, (std::vector<float>{6, 60, 600, 7, 70, 700, 8, 80, 800}));

  // An enabled array without a pointer draws nothing.
  glVertexPointer(3, kGlFloat, 0, 0);
  glDrawArrays(kGlTriangles, 0, 3);
  EXPECT_TRUE(DrawTexts().empty());
}

TEST_F(GlDrawTest, AFullRingSkipsTheDraw) {
  glVertexPointer(3, kGlFloat, 0, Positions(4));
  glEnableClientState(kGlVertexArray);
  // Leaves 32 bytes of the ring, less than the 4 * 12 = 48 the draw needs. The draw is then
  // dropped as a whole, without even a stream or declaration being set.
  ASSERT_NE(AllocVertexRing(kVertexRingCapacity - 32, GuestPtr<be_u32>()), 0u);
  TakeTexts();
  glDrawArrays(kGlTriangleStrip, 0, 4);
  EXPECT_TRUE(TakeTexts().empty());
}

TEST_F(GlDrawTest, DrawElementsTakesOnlyShortIndicesAndCopiesUpToTheLargest) {
  BindConstantNormalAndTangent();
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glVertexPointer(3, kGlFloat, 0, Positions(8));
  glEnableClientState(kGlVertexArray);
  uint32_t indices = Guest(6);
  auto* values = GuestRecord<be_u16>(indices);
  values[0] = 0;
  // The largest index stands in the middle, so a copy sized by the index count or by the last
  // index would be too short: index 5 needs six vertices.
  values[1] = 5;
  values[2] = 2;
  TakeTexts();
  // The GL codes for unsigned byte and unsigned int indices.
  for (uint32_t type : {0x1401u, 0x1405u}) {
    glDrawElements(kGlTriangles, 3, type, indices);
    EXPECT_TRUE(TakeTexts().empty()) << type;
  }
  glDrawElements(kGlTriangles, 3, kGlUnsignedShort, 0);
  EXPECT_TRUE(TakeTexts().empty()) << "no index pointer";

  glDrawElements(kGlTriangles, 3, kGlUnsignedShort, indices);
  auto draws = recorder_.Draws();
  EXPECT_EQ(DrawTexts(), std::vector<std::string>{"DrawIndexedVertices(primitive=4, base_vertex=0, start_index=0, "
                                                  "index_count=3)"});
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].vertices.error, "") << "vertex 5 was copied although only three indices are drawn";
  const d3d::DecodedAttribute* position = Attribute(draws[0].vertices, kUsagePosition);
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->values, (std::vector<float>{0, 0, 0, 5, 50, 500, 2, 20, 200}));
}

TEST_F(GlDrawTest, AnElementBufferOffsetIsTheStartIndexTimesTwo) {
  glVertexPointer(3, kGlFloat, 0, Positions(8));
  glEnableClientState(kGlVertexArray);
  glBindBuffer(kGlElementArrayBuffer, 1);
  // Room for 16 short indices, with no client data to copy in.
  glBufferData(kGlElementArrayBuffer, 32, 0, 0);
  uint32_t index_buffer = BufferState().records[0].index_buffer;
  TakeTexts();
  // With an element buffer bound, the last argument is a byte offset instead of an address: 12
  // bytes are 6 short indices, so the draw starts at index 6.
  glDrawElements(kGlTriangles, 3, kGlUnsignedShort, 12);
  std::vector<std::string> texts = TakeTexts();
  // Only the end of the list is compared. The client positions are still copied into the ring, and
  // the calls for that come earlier.
  std::vector<std::string> tail(texts.end() - 5, texts.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      fmt::format("SetVertexDeclaration(declaration={})", Hex(state().declarations[0])),
                      fmt::format("SetIndices(buffer={})", Hex(index_buffer)),
                      "DrawIndexedVertices(primitive=4, base_vertex=0, start_index=6, index_count=3)",
                      "SetIndices(buffer=0)",
                      "SetVertexDeclaration(declaration=0)",
                  }));
  // Unbinds the buffer; while it is bound, an index pointer would be read as an offset.
  BufferState().element_array_binding = 0u;
}

TEST_F(GlDrawTest, ArrayBufferDrawsUseTheFvfUnlessTheBufferHasAVertexFormat) {
  GlBufferObject& record = BindArrayBufferRecord(0x1234);
  block().slots[0].enabled = 1;
  // The slots are marked by hand as coming from a buffer, so nothing is copied and the first
  // vertex, 2, goes to the draw unchanged.
  block().slots[0].buffer_bound = 1u;
  block().slots[3].enabled = 1;
  block().slots[3].buffer_bound = 1u;
  glDrawArrays(kGlTriangleFan, 2, 4);
  // The text shows the format in decimal: 66 is 0x42, position 0x002 plus colour 0x040.
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"SetFVF(fvf=66)", "DrawVertices(primitive=5, start=2, count=4)"}));
  record.flags = record.flags | kGlBufferVertexFormat;
  glDrawArrays(kGlTriangleFan, 2, 4);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"DrawVertices(primitive=5, start=2, count=4)"}));
  // Clears the marks, so that the slots no longer claim to belong to a buffer.
  block().slots[0] = {};
  block().slots[3] = {};
}

// Arrays given while a buffer was bound and drawn after it was unbound (as
// the sprite batch draws its streams) read from vertex `first`; client
// arrays drawn with them are copied from vertex 0 so that both start there.
TEST_F(GlDrawTest, DrawArraysOfArraysGivenWithABufferStartsAtFirst) {
  BindConstantNormalAndTangent();
  BindArrayBufferRecord();
  glVertexPointer(3, kGlFloat, 0, 0);
  glEnableClientState(kGlVertexArray);
  // Unbound directly after the pointer was given. The slot remembers that it belongs to the
  // buffer, and the draw must go by the slot and not by the current binding.
  BufferState().array_binding = 0u;
  TakeTexts();
  glDrawArrays(kGlQuads, 8, 4);
  EXPECT_EQ(DrawTexts(), std::vector<std::string>{"DrawVertices(primitive=13, start=8, count=4)"});

  // Twelve colours of 16 bytes, because a draw of 4 vertices from 8 reads up to vertex 11.
  const uint32_t colours = Guest(12 * 16);
  auto* floats = GuestRecord<be_f32>(colours);
  for (uint32_t v = 0; v < 12; ++v) {
    floats[4 * v] = static_cast<float>(v);
    floats[4 * v + 3] = 1.0f;
  }
  glColorPointer(4, kGlFloat, 0, colours);
  glEnableClientState(kGlColorArray);
  // Forgets the earlier draw, so that the list fetched below holds one.
  recorder_.Clear();
  glDrawArrays(kGlQuads, 8, 4);
  auto draws = recorder_.Draws();
  EXPECT_EQ(DrawTexts(), std::vector<std::string>{"DrawVertices(primitive=13, start=8, count=4)"});
  ASSERT_EQ(draws.size(), 1u);
  const d3d::DecodedAttribute* color = Attribute(draws[0].vertices, kUsageColor);
  ASSERT_NE(color, nullptr) << draws[0].vertices.error;
  // Red carries the vertex number, so 8 to 11 show that the colours were read from the same start
  // as the positions. A copy beginning at vertex 8 would have been read past its end.
  EXPECT_EQ(color->values, (std::vector<float>{8, 0, 0, 1, 9, 0, 0, 1, 10, 0, 0, 1, 11, 0, 0, 1}));
  glDisableClientState(kGlColorArray);
  block().slots[0] = {};
}

TEST_F(GlDrawTest, ImmediateModeWithAColourGivenOnceDrawsAConstantColour) {
  BindConstantNormalAndTangent();
  glBegin(kGlTriangles);
  // Given once and before the first vertex, so no colour per vertex is stored and the draw takes
  // it from a constant stream.
  glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
  glVertex3f(1, 2, 3);
  glVertex3f(4, 5, 6);
  glVertex3f(7, 8, 9);
  // Drops the calls recorded so far; what remains to be checked is the work of glEnd.
  TakeTexts();
  glEnd();
  EXPECT_EQ(block().flags & kGlInsideBeginFlag, 0u);
  auto draws = recorder_.Draws();
  std::vector<std::string> texts = TakeTexts();
  ASSERT_GE(texts.size(), 3u);
  // Counted from the end, where the declaration, the draw and one closing call stand. Float colour
  // and no coordinates select declaration 0.
  EXPECT_EQ(texts[texts.size() - 3],
            fmt::format("SetVertexDeclaration(declaration={})", Hex(state().declarations[0])));
  EXPECT_EQ(texts[texts.size() - 2], "DrawVertices(primitive=4, start=0, count=3)");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].vertices.error, "");
  const d3d::DecodedAttribute* position = Attribute(draws[0].vertices, kUsagePosition);
  const d3d::DecodedAttribute* color = Attribute(draws[0].vertices, kUsageColor);
  ASSERT_NE(position, nullptr);
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(position->values, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // The one colour decodes once per vertex, three times in all.
  EXPECT_EQ(color->values, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f, 0.75f, 1}));
}

TEST_F(GlDrawTest, ImmediateModeCountsAndRepeatsTheLastValueOfAShortAttribute) {
  BindConstantNormalAndTangent();
  // One vertex draws nothing.
  glBegin(kGlPoints);
  glVertex3f(1, 2, 3);
  glEnd();
  EXPECT_TRUE(DrawTexts().empty());

  // 2,048 positions fit; the 2,049th is dropped.
  glBegin(kGlPoints);
  // One more than fits: the extra vertex is ignored and the 2,048 before it are still drawn.
  for (int i = 0; i < 2049; ++i) glVertex3f(static_cast<float>(i), 0, 0);
  glEnd();
  EXPECT_EQ(DrawTexts(), std::vector<std::string>{"DrawVertices(primitive=1, start=0, count=2048)"});

  // Colours for two of four vertices: the last one repeats.
  glBegin(kGlPolygon);
  // Red is given for the first vertex and green for the second; the three vertices after them
  // bring no colour.
  glColor4f(1, 0, 0, 1);
  glVertex3f(0, 0, 0);
  glColor4f(0, 1, 0, 1);
  glVertex3f(1, 0, 0);
  glVertex3f(1, 1, 0);
  glVertex3f(0, 1, 0);
  glVertex3f(0, 2, 0);
  // Clears the record just before glEnd, so the only draw found is the polygon's.
  recorder_.Clear();
  glEnd();
  auto draws = recorder_.Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].vertices.primitive, 5u) << "a polygon of five is a fan";
  EXPECT_EQ(draws[0].vertices.error, "");
  const d3d::DecodedAttribute* color = Attribute(draws[0].vertices, kUsageColor);
  ASSERT_NE(color, nullptr);
  // Five colours of four floats: red once, then green for vertex 1 and repeated for vertices 2 to
  // 4.
  EXPECT_EQ(color->values,
            (std::vector<float>{1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
}

}  // namespace
}  // namespace korvend::render::test
