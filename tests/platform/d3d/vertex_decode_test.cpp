/*
 * Checks how the vertices of a draw are turned from big-endian guest buffers into floats. The
 * first test binds a declaration, three streams and an index buffer, draws, and reads the decoded
 * vertices from the recorder. The second calls DecodeDrawVertices on the device state directly to
 * see its errors. The last checks the element list that an FVF code stands for.
 */
#include "platform/d3d/vertex_decode.h"

#include "platform/d3d/buffers.h"
#include "platform/d3d/recorder.h"
#include "platform/d3d/vertex_format.h"
#include "platform/d3d/vertex_input.h"
#include "tests/platform/d3d/d3d_test_support.h"

namespace korvend::d3d::test {
namespace {

class VertexDecodeTest : public D3DTest {
 protected:
  // A vertex buffer holding `words` (big-endian 32-bit words).
  static uint32_t BufferOf(std::initializer_list<uint32_t> words) {
    uint32_t buffer = D3DCreateVertexBuffer(static_cast<uint32_t>(words.size() * 4), 0, 0);
    auto* out = GuestRecord<be_u32>(D3DVertexBufferLock(buffer, 0, 0, 0));
    // Assigning to be_u32 stores the word in guest byte order, and the writes have to fall between
    // the lock and the unlock.
    for (uint32_t w : words) *out++ = w;
    D3DVertexBufferUnlock(buffer);
    return buffer;
  }
  // Gives the bits of a float, so floats and packed colours can share one list of words.
  static uint32_t F(float value) { return std::bit_cast<uint32_t>(value); }
};

TEST_F(VertexDecodeTest, IndexedDrawOverThreeStreams) {
  uint32_t positions = BufferOf({F(1), F(2), F(3), F(4), F(5), F(6), F(7), F(8), F(9)});
  // Four bytes of something else first: the stream starts at offset 4.
  uint32_t colours = BufferOf({0xDEADBEEF, 0xFF000000, 0x00FF0000, 0x0000FF33});
  uint32_t constant = BufferOf({F(0.25f), F(0.75f)});
  uint32_t indices = D3DCreateIndexBuffer(6, 0, kIndexFormat16, 0);
  auto* index_data = GuestRecord<be_u16>(D3DIndexBufferLock(indices, 0, 0, 0));
  // Out of order on purpose of the check: decoded values must follow the indices 2, 0, 1 and not
  // the order in the buffer.
  index_data[0] = 2;
  index_data[1] = 0;
  index_data[2] = 1;
  uint32_t declaration = D3DCreateVertexDeclaration(WriteElements(0, {{0, 0, kElementFloat3, 0, kUsagePosition, 0},
                                                                      {1, 0, kElementUbyte4N, 0, kUsageColor, 0},
                                                                      {2, 0, kElementFloat2, 0, kUsageTexCoord, 0}}));
  D3DRecorder recorder;
  SetD3DBackend(&recorder);
  D3DSetVertexDeclaration(device_, declaration);
  D3DSetStreamSource(device_, 0, positions, 0, 12, 1);
  D3DSetStreamSource(device_, 1, colours, 4, 4, 1);
  // With a stride of 0 each vertex reads the same bytes, so 8 bytes are enough for three vertices.
  D3DSetStreamSource(device_, 2, constant, 0, 0, 1);
  D3DSetIndices(device_, indices);
  D3DDrawIndexedVertices(device_, kPrimitiveTriangleList, 0, 0, 3);

  std::vector<RecordedDraw> draws = recorder.Draws();
  ASSERT_EQ(draws.size(), 1u);
  const DecodedDraw& draw = draws[0].vertices;
  EXPECT_EQ(draw.error, "");
  EXPECT_EQ(draw.vertices, (std::vector<uint32_t>{2, 0, 1}));
  ASSERT_EQ(draw.attributes.size(), 3u);
  // Vertex 2 comes first: its 12 bytes start at 24 and hold 7, 8, 9.
  EXPECT_EQ(draw.attributes[0].values, (std::vector<float>{7, 8, 9, 1, 2, 3, 4, 5, 6}));
  // Each byte is divided by 255, high byte first. Vertex 2 is 0x0000FF33: 0, 0, 255 / 255 = 1 and
  // 51 / 255 = 0.2.
  EXPECT_EQ(draw.attributes[1].values,
            (std::vector<float>{0, 0, 1, 0.2f, 1, 0, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(draw.attributes[2].values, (std::vector<float>{0.25f, 0.75f, 0.25f, 0.75f, 0.25f, 0.75f}));
  // Ties the draw to its place in the list of calls, here the last one.
  EXPECT_EQ(draws[0].call_index, recorder.Calls().size() - 1);
}

TEST_F(VertexDecodeTest, FetchesPastABufferStopWithAnError) {
  uint32_t positions = BufferOf({F(1), F(2), F(3), F(4), F(5), F(6)});
  D3DSetFVF(device_, kFvfPosition);
  D3DSetStreamSource(device_, 0, positions, 0, 12, 1);
  // Asks for vertices 1 and 2. Six floats are 24 bytes, room for vertices 0 and 1, and vertex 2
  // would start at byte 24.
  DecodedDraw past = DecodeDrawVertices(device(), {kPrimitivePointList, false, 0, 1, 2});
  EXPECT_EQ(past.error, "vertex 2 of stream 0 lies past the 24 bytes of its buffer");
  DecodedDraw unindexed = DecodeDrawVertices(device(), {kPrimitivePointList, true, 0, 0, 1});
  EXPECT_EQ(unindexed.error, "indexed draw without an index buffer");
  // The normal is read from stream 2, where nothing is bound, while the position on stream 0 still
  // has its buffer.
  D3DSetFVF(device_, kFvfPosition | kFvfNormal);
  EXPECT_EQ(DecodeDrawVertices(device(), {kPrimitivePointList, false, 0, 0, 1}).error,
            "element on stream 2 has no buffer bound");
}

TEST_F(VertexDecodeTest, FvfCodesGiveOneElementPerSlotStream) {
  struct Case {
    uint32_t fvf;
    std::vector<D3DVertexElement> elements;
  };
  // Each part has a fixed stream: position 0, normal 2, colour 3, and texture set n on 8 + n. The
  // number of sets starts at bit 8. Size codes take two bits a set from bit 16, so 3 << 18 is code
  // 3 for set 1. Codes 1 and 2 give three and four floats.
  const Case cases[] = {
      {kFvfPosition, {{0, 0, kElementFloat3, 0, kUsagePosition, 0}}},
      {kFvfNormal | kFvfColor, {{2, 0, kElementFloat3, 0, kUsageNormal, 0}, {3, 0, kElementUbyte4N, 0, kUsageColor, 0}}},
      // Two sets: set 0 of size code 0 (two floats), set 1 of code 3 (one float).
      {kFvfPosition | (2 << 8) | (3 << 18),
       {{0, 0, kElementFloat3, 0, kUsagePosition, 0},
        {8, 0, kElementFloat2, 0, kUsageTexCoord, 0},
        {9, 0, kElementFloat1, 0, kUsageTexCoord, 1}}},
      {(1 << 8) | (1 << 16), {{8, 0, kElementFloat3, 0, kUsageTexCoord, 0}}},
      {(1 << 8) | (2 << 16), {{8, 0, kElementFloat4, 0, kUsageTexCoord, 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ElementsOfFvf(c.fvf), c.elements) << std::hex << c.fvf;
}

}  // namespace
}  // namespace korvend::d3d::test
