// Draws through the runtime's calls onto the GL backend, read back from the
// render target.

#include "tests/platform/d3d/opengl/gl_backend_fixture.h"

#include "platform/d3d/opengl/gl_targets.h"
#include "platform/d3d/swap.h"
#include "platform/kernel/video_interrupt.h"
#include "platform/kernel/video_vblank_source.h"
#include "tests/support/log_recorder.h"

namespace korvend::d3d::opengl::test {
namespace {

// Draws small shapes of known colour into the fixture's 64 x 32 target through the runtime's
// device calls and checks single pixels of the image read back. The usual path binds the built-in
// shader pair, a vertex declaration and its streams, sets the state under test, clears, draws and
// reads. Device state stays set from one draw to the next, so the loops set what they vary on each
// pass, and several tests draw twice over one clear to see the second draw's effect. Clear colours
// go in as 0xAARRGGBB, while pixels come back as 0xRRGGBBAA.
constexpr uint32_t kClearArgb = 0xFF336699;
// The same colour as kClearArgb in read-back order: alpha 0xFF moves from the top byte to the
// bottom one.
constexpr uint32_t kClearRgba = 0x336699FF;
constexpr D3DVertexElement kPosition{0, 0, kElementFloat3, 0, kUsagePosition, 0};
// The colour starts at byte 12, right after the three position floats, so a vertex with both
// elements takes 16 bytes. That is the stride the tests pass for such buffers.
constexpr D3DVertexElement kColor{0, 12, kElementUbyte4N, 0, kUsageColor, 0};
// Drops clockwise triangles (y up) as it stands. Adding bit 4 makes the clockwise faces the front
// ones, so they are kept instead.
constexpr uint32_t kCullBack = 2;

TEST_F(GlBackendTest, ClearFillsTheTarget) {
  ClearTarget(kClearArgb);
  GlImage image = ReadTarget();
  ASSERT_EQ(image.width, kTargetWidth);
  ASSERT_EQ(image.height, kTargetHeight);
  EXPECT_EQ(image.At(0, 0), kClearRgba);
  EXPECT_EQ(image.At(kTargetWidth - 1, kTargetHeight - 1), kClearRgba);
}

// The rectangle's right and bottom edges are exclusive: with left 4 and right 8, column 7 is
// cleared and column 8 is not, and likewise row 5 against row 6. The first clear covers the whole
// target, so pixels outside the rectangle have a known colour to keep.
TEST_F(GlBackendTest, ClearRectanglesLimitTheClear) {
  ClearTarget(kClearArgb);
  auto* rect = GuestRecord<D3DRectRecord>(Scratch(kRectsAt));
  rect->left = 4;
  rect->top = 2;
  rect->right = 8;
  rect->bottom = 6;
  D3DClear(device_, 1, Scratch(kRectsAt), kClearColorTargets, 0xFFFF0000, 1, 0);
  GlImage image = ReadTarget();
  EXPECT_EQ(image.At(4, 2), 0xFF0000FFu);  // rows top-down: (4, 2) is inside
  EXPECT_EQ(image.At(7, 5), 0xFF0000FFu);
  EXPECT_EQ(image.At(8, 5), kClearRgba);
  EXPECT_EQ(image.At(4, 6), kClearRgba);
}

// Red top-left, green top-right, blue bottom-left, in clip space (y up);
// counter-clockwise when `ccw`, else the other winding.
std::vector<uint8_t> ColouredTriangle(bool ccw) {
  // The three corners and their colours are the same for both windings; only the order of the
  // second and third vertex changes. Each vertex is 12 bytes of position and 4 of colour.
  VertexBytes top_left, top_right, bottom_left;
  top_left.F(-0.9f).F(0.9f).F(0.5f).B(255, 0, 0, 255);
  top_right.F(0.9f).F(0.9f).F(0.5f).B(0, 255, 0, 255);
  bottom_left.F(-0.9f).F(-0.9f).F(0.5f).B(0, 0, 255, 255);
  const VertexBytes& second = ccw ? bottom_left : top_right;
  const VertexBytes& third = ccw ? top_right : bottom_left;
  std::vector<uint8_t> all = top_left.bytes;
  all.insert(all.end(), second.bytes.begin(), second.bytes.end());
  all.insert(all.end(), third.bytes.begin(), third.bytes.end());
  return all;
}

// The counter-clockwise triangle has to survive back-face culling, which also fixes which way up
// the image is read: red must appear near row 0.
TEST_F(GlBackendTest, VertexColouredTriangleThroughTheBuiltinPair) {
  UseBuiltinPair(0);
  UseDeclaration({kPosition, kColor});
  D3DSetCullMode(device_, kCullBack);
  ClearTarget(kClearArgb);
  D3DSetStreamSource(device_, 0, CreateVertexBuffer(ColouredTriangle(true)), 0, 16, 1);
  D3DDrawVertices(device_, kPrimitiveTriangleList, 0, 3);

  GlImage image = ReadTarget();
  // Near each corner its own colour; outside the triangle the clear colour.
  EXPECT_TRUE(NearPixel(image.At(4, 2), 0xFF0000FF, 40));
  // A tolerance of 40 is needed because the colours are interpolated and the sampled pixels lie a
  // little inside the corners. At (4, 2) the red weight is about 0.95, which gives roughly 241
  // instead of 255.
  EXPECT_TRUE(NearPixel(image.At(kTargetWidth - 6, 2), 0x00FF00FF, 40));
  EXPECT_TRUE(NearPixel(image.At(4, kTargetHeight - 4), 0x0000FFFF, 40));
  // This pixel is beyond the slanted edge from top-right to bottom-left. Pixel (0, 0) is outside
  // too, since the corner at -0.9 falls at about x 3.2, y 1.6.
  EXPECT_EQ(image.At(kTargetWidth - 3, kTargetHeight - 3), kClearRgba);
  EXPECT_EQ(image.At(0, 0), kClearRgba);
}

// Draws one clockwise triangle twice over a single clear. The first draw must leave the clear
// colour untouched, so any change seen after the second draw comes from the new cull mode.
TEST_F(GlBackendTest, CullModeDropsTheOtherWinding) {
  UseBuiltinPair(0);
  UseDeclaration({kPosition, kColor});
  ClearTarget(kClearArgb);
  D3DSetStreamSource(device_, 0, CreateVertexBuffer(ColouredTriangle(false)), 0, 16, 1);
  D3DSetCullMode(device_, kCullBack);
  D3DDrawVertices(device_, kPrimitiveTriangleList, 0, 3);
  EXPECT_EQ(ReadTarget().At(8, 6), kClearRgba);

  // With the clockwise faces as the front ones, it is no longer a back face.
  D3DSetCullMode(device_, kCullBack | 4);
  D3DDrawVertices(device_, kPrimitiveTriangleList, 0, 3);
  // Pixel (8, 6) is inside the triangle, where the three colours mix, so the check asks only that
  // it changed.
  EXPECT_NE(ReadTarget().At(8, 6), kClearRgba);
}

// Two triangles covering the target in clip space, as a quad's corners in
// order top-left, top-right, bottom-right, bottom-left.
std::vector<uint8_t> QuadCorners(float left, float top, float right, float bottom, float z, uint8_t alpha,
                                 uint8_t red = 255) {
  // Green and blue stay 0 and all corners share one colour, so interpolation cannot alter it and
  // tests can compare inside pixels exactly. The corners run clockwise with y up, hence kCullBack
  // drops such a quad. The result is 64 bytes, 16 per vertex.
  VertexBytes quad;
  quad.F(left).F(top).F(z).B(red, 0, 0, alpha);
  quad.F(right).F(top).F(z).B(red, 0, 0, alpha);
  quad.F(right).F(bottom).F(z).B(red, 0, 0, alpha);
  quad.F(left).F(bottom).F(z).B(red, 0, 0, alpha);
  return quad.bytes;
}

// Each vertex element type read as COLOR0 from stream 1, beside float3
// positions on stream 0: big-endian floats, bytes in memory order.
TEST_F(GlBackendTest, VertexElementByteOrder) {
  // Positions stay on stream 0 for the whole test; each case swaps only the declaration and stream
  // 1, whose stride is the size of that case's value.
  UseBuiltinPair(0);
  VertexBytes positions;
  positions.F(-1).F(1).F(0.5f).F(1).F(1).F(0.5f).F(1).F(-1).F(0.5f).F(-1).F(-1).F(0.5f);
  D3DSetStreamSource(device_, 0, CreateVertexBuffer(positions.bytes), 0, 12, 1);
  struct Case {
    uint32_t type;
    VertexBytes value;
    uint32_t expected;
  };
  // Components the element type lacks are filled from (0, 0, 0, 1): a float1 of 0.5 reads as red
  // 0x80, green and blue 0, alpha 0xFF. Bytes keep their memory order, so 10, 20, 30, 40 become
  // 0x0A141E28.
  Case cases[] = {
      {kElementFloat1, VertexBytes().F(0.5f), 0x800000FF},
      {kElementFloat2, VertexBytes().F(0.25f).F(1), 0x40FF00FF},
      {kElementFloat3, VertexBytes().F(0).F(0.5f).F(1), 0x0080FFFF},
      {kElementFloat4, VertexBytes().F(1).F(0).F(0.25f).F(0.5f), 0xFF004080},
      {kElementUbyte4N, VertexBytes().B(10, 20, 30, 40), 0x0A141E28},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(fmt::format("element type 0x{:X}", c.type));
    UseDeclaration({kPosition, {1, 0, c.type, 0, kUsageColor, 0}});
    std::vector<uint8_t> colors;
    // The value is repeated for the four corners, so the whole quad has one colour.
    for (int corner = 0; corner < 4; ++corner) colors.insert(colors.end(), c.value.bytes.begin(), c.value.bytes.end());
    D3DSetStreamSource(device_, 1, CreateVertexBuffer(colors), 0, static_cast<uint32_t>(c.value.bytes.size()), 1);
    ClearTarget(0);
    D3DDrawVertices(device_, kPrimitiveQuadList, 0, 4);
    // One step of tolerance covers rounding: 0.5 x 255 is 127.5, which may come out as 127 or 128.
    EXPECT_TRUE(NearPixel(ReadTarget().At(20, 10), c.expected, 1));
  }
}

// COLOR0 from a stream of stride 0 is one value for every vertex; from a
// stream with no buffer it reads (0, 0, 0, 1).
TEST_F(GlBackendTest, ConstantAndMissingStreams) {
  UseBuiltinPair(0);
  // The colour element sits at byte 4 of stream 1, so the constant read is the buffer's second
  // group of four bytes.
  UseDeclaration({kPosition, {1, 4, kElementUbyte4N, 0, kUsageColor, 0}});
  VertexBytes positions;
  positions.F(-1).F(1).F(0.5f).F(1).F(1).F(0.5f).F(1).F(-1).F(0.5f).F(-1).F(-1).F(0.5f);
  D3DSetStreamSource(device_, 0, CreateVertexBuffer(positions.bytes), 0, 12, 1);

  // With stride 0, every vertex reads at offset 4: 90, 80, 70, 60, which is 0x5A50463C. Advancing
  // per vertex would run past these 8 bytes.
  D3DSetStreamSource(device_, 1, CreateVertexBuffer(VertexBytes().B(1, 2, 3, 4).B(90, 80, 70, 60).bytes), 0, 0, 2);
  ClearTarget(0);
  D3DDrawVertices(device_, kPrimitiveQuadList, 0, 4);
  EXPECT_EQ(ReadTarget().At(20, 10), 0x5A50463Cu);

  D3DSetStreamSource(device_, 1, 0, 0, 0, 2);
  // The clear is white so that the opaque black of a missing stream can be told from a draw that
  // did nothing.
  ClearTarget(0xFFFFFFFF);
  D3DDrawVertices(device_, kPrimitiveQuadList, 0, 4);
  EXPECT_EQ(ReadTarget().At(20, 10), 0x000000FFu);
}

// An FVF code puts each element on its own stream: position on 0, colour on 3.
TEST_F(GlBackendTest, FvfElementsReadTheirOwnStreams) {
  // No declaration is set here, as the FVF code supplies the layout. Each stream is therefore
  // packed on its own: positions at stride 12 and colours at stride 4, instead of one 16-byte
  // vertex.
  UseBuiltinPair(0);
  D3DSetFVF(device_, kFvfPosition | kFvfColor);
  VertexBytes positions;
  positions.F(-1).F(1).F(0.5f).F(1).F(1).F(0.5f).F(1).F(-1).F(0.5f).F(-1).F(-1).F(0.5f);
  D3DSetStreamSource(device_, 0, CreateVertexBuffer(positions.bytes), 0, 12, 1);
  VertexBytes colors;
  for (int i = 0; i < 4; ++i) colors.B(0, 200, 0, 255);
  D3DSetStreamSource(device_, 3, CreateVertexBuffer(colors.bytes), 0, 4, 8);
  ClearTarget(0);
  D3DDrawVertices(device_, kPrimitiveQuadList, 0, 4);
  EXPECT_EQ(ReadTarget().At(20, 10), 0x00C800FFu);
}

// Vertex memory written without a lock is read again after the cache is
// invalidated over it.
TEST_F(GlBackendTest, InvalidatedVertexMemoryIsReadAgain) {
  UseBuiltinPair(0);
  UseDeclaration({kPosition, kColor});
  // This first draw makes the backend read the buffer once before its memory changes, without
  // which the second draw would prove nothing about reading it again.
  uint32_t buffer = CreateVertexBuffer(QuadCorners(-1, 1, 1, -1, 0.5f, 255, 255));
  D3DSetStreamSource(device_, 0, buffer, 0, 16, 1);
  ClearTarget(0);
  D3DDrawVertices(device_, kPrimitiveQuadList, 0, 4);
  EXPECT_EQ(ReadTarget().At(20, 10), 0xFF0000FFu);

  uint32_t data = GuestRecord<D3DBuffer>(buffer)->header.storage_address.get();
  // The same quad with red 16 in place of 255 and an equal size, so it overwrites the buffer
  // exactly and the pixel should go from 0xFF0000FF to 0x100000FF.
  std::vector<uint8_t> green = QuadCorners(-1, 1, 1, -1, 0.5f, 255, 16);
  std::memcpy(GuestRecord<uint8_t>(data), green.data(), green.size());
  // The range must cover all the bytes just written, since the direct copy bypasses the lock and
  // unlock calls. There is no clear in between: the new quad covers the old one completely.
  D3DInvalidateGpuCache(device_, data, static_cast<uint32_t>(green.size()), 0);
  D3DDrawVertices(device_, kPrimitiveQuadList, 0, 4);
  EXPECT_EQ(ReadTarget().At(20, 10), 0x100000FFu);
}

// Indices are big-endian 16-bit words: 0x0102 is vertex 258, not 513.
TEST_F(GlBackendTest, IndexedQuadListReadsBigEndianIndices) {
  UseBuiltinPair(0);
  UseDeclaration({kPosition, kColor});
  // Reading index 0x0102 with its bytes swapped gives vertex 513, which is still inside these 600
  // vertices but lies at the origin with the rest of the zeros, so the quad would not appear.
  std::vector<uint8_t> vertices(600 * 16, 0);  // 600 vertices, all off screen at the origin, alpha 0
  std::vector<uint8_t> quad = QuadCorners(-1, 1, 0, -1, 0.5f, 255);
  std::copy(quad.begin(), quad.end(), vertices.begin() + 258 * 16);
  D3DSetStreamSource(device_, 0, CreateVertexBuffer(vertices), 0, 16, 1);
  // The leading 7 is there to be skipped: the draw starts at index 1 and takes four indices, 258
  // to 261, which is where the quad was copied.
  D3DSetIndices(device_, CreateIndexBuffer({7, 0x0102, 0x0103, 0x0104, 0x0105}));
  ClearTarget(0);
  D3DDrawIndexedVertices(device_, kPrimitiveQuadList, 0, 1, 4);
  GlImage image = ReadTarget();
  EXPECT_EQ(image.At(10, 10), 0xFF0000FFu) << "the left half is the quad";
  EXPECT_EQ(image.At(50, 10), 0u);
}

// The left quad covers columns 0 to 15 and the right one 48 to 63. They differ in red (255 and
// 128), so each strip can be recognised by its pixel.
TEST_F(GlBackendTest, RestartIndexEndsAStrip) {
  UseBuiltinPair(0);
  UseDeclaration({kPosition, kColor});
  std::vector<uint8_t> left = QuadCorners(-1, 1, -0.5f, -1, 0.5f, 255);
  std::vector<uint8_t> right = QuadCorners(0.5f, 1, 1, -1, 0.5f, 255, 128);
  // Both quads share one buffer: vertices 0 to 3 are the left quad, 4 to 7 the right one.
  left.insert(left.end(), right.begin(), right.end());
  D3DSetStreamSource(device_, 0, CreateVertexBuffer(left), 0, 16, 1);
  // Each quad as a strip: top-left, top-right, bottom-left, bottom-right.
  // Without the restart the second strip would start on an odd triangle,
  // with the other winding, and be culled.
  D3DSetIndices(device_, CreateIndexBuffer({0, 1, 3, 2, 0xFFFF, 4, 5, 7, 6}));
  // This mode keeps the clockwise triangles with which both strips begin (top-left, top-right,
  // bottom-left) and drops the other winding. A strip that started with the wrong parity would
  // therefore vanish instead of passing unnoticed.
  D3DSetCullMode(device_, 1);
  ClearTarget(0);
  // The count of 9 includes the restart index itself.
  D3DDrawIndexedVertices(device_, kPrimitiveTriangleStrip, 0, 0, 9);
  GlImage image = ReadTarget();
  EXPECT_EQ(image.At(4, 10), 0xFF0000FFu);
  EXPECT_EQ(image.At(60, 10), 0x800000FFu);
  for (uint32_t x : {20u, 32u, 44u}) EXPECT_EQ(image.At(x, 16), 0u) << "nothing joins the strips, at x " << x;
}

TEST_F(GlBackendTest, NearerDepthWinsInEitherOrder) {
  // The depth surface must be bound before the clear, because ClearTarget resets depth along with
  // colour. It has the same size as the colour target.
  D3DSetDepthStencilSurface(device_, CreateTarget(kTargetWidth, kTargetHeight, 0x2DA00196));
  UseBuiltinPair(0);
  UseDeclaration({kPosition, kColor});
  D3DSetZEnable(device_, 1);
  D3DSetZWriteEnable(device_, 1);
  D3DSetZFunc(device_, 3);  // LEQUAL
  std::vector<uint8_t> near = QuadCorners(-1, 1, 1, -1, 0.1f, 255, 255);
  std::vector<uint8_t> far = QuadCorners(-1, 1, 1, -1, 0.9f, 255, 100);
  // Near first, the far quad fails the test, as 0.9 is not <= 0.1. Far first, the near quad passes
  // and overwrites it. Both orders must end with the near quad's red 255, not the far quad's 100.
  for (bool near_first : {true, false}) {
    SCOPED_TRACE(near_first ? "near first" : "far first");
    // Depth goes back to 1 on each pass; otherwise the 0.1 left by the first pass would reject the
    // far quad in the second.
    ClearTarget(0, 1);
    for (const std::vector<uint8_t>* quad : {near_first ? &near : &far, near_first ? &far : &near}) {
      D3DSetStreamSource(device_, 0, CreateVertexBuffer(*quad), 0, 16, 1);
      D3DDrawVertices(device_, kPrimitiveQuadList, 0, 4);
    }
    EXPECT_EQ(ReadTarget().At(20, 20), 0xFF0000FFu);
  }
}

// The two halves differ by one alpha step around the reference, so the comparison has to be strict
// and exact: 128 fails and 129 passes, leaving 0x81 in the target's alpha.
TEST_F(GlBackendTest, AlphaTestGreaterThan128) {
  UseBuiltinPair(0);
  UseDeclaration({kPosition, kColor});
  std::vector<uint8_t> quads = QuadCorners(-1, 1, 0, -1, 0.5f, 128);
  std::vector<uint8_t> right = QuadCorners(0, 1, 1, -1, 0.5f, 129);
  quads.insert(quads.end(), right.begin(), right.end());
  D3DSetStreamSource(device_, 0, CreateVertexBuffer(quads), 0, 16, 1);
  D3DSetAlphaTestEnable(device_, 1);
  D3DSetAlphaFunc(device_, 4);  // GREATER
  D3DSetAlphaRef(device_, 128);
  ClearTarget(0);
  D3DDrawVertices(device_, kPrimitiveQuadList, 0, 8);
  GlImage image = ReadTarget();
  EXPECT_EQ(image.At(10, 10), 0u) << "alpha 128 is not greater than 128";
  EXPECT_EQ(image.At(50, 10), 0xFF000081u);
}

// The same shader pair draws under a test that can discard and under one
// that cannot (off, ALWAYS): each draw follows the state set before it.
TEST_F(GlBackendTest, AlphaTestFollowsTheStateFromDrawToDraw) {
  UseBuiltinPair(0);
  UseDeclaration({kPosition, kColor});
  std::vector<uint8_t> quads = QuadCorners(-1, 1, 0, -1, 0.5f, 128);
  // Both halves have alpha 128, equal to the reference, so only the test's state decides whether a
  // half is drawn.
  std::vector<uint8_t> right = QuadCorners(0, 1, 1, -1, 0.5f, 128);
  quads.insert(quads.end(), right.begin(), right.end());
  D3DSetStreamSource(device_, 0, CreateVertexBuffer(quads), 0, 16, 1);
  D3DSetAlphaRef(device_, 128);
  struct Step {
    const char* what;
    uint32_t enable, func, first_vertex;
    uint32_t left, right;  // the two halves after the draw
  };
  // The target is cleared once before the loop, so each row gives both halves as left by all draws
  // up to then. First vertex 0 picks the left quad and 4 the right. The second row keeps function
  // 4 set, showing that the disabled test ignores it.
  const Step steps[] = {
      {"GREATER discards the left half", 1, 4, 0, 0, 0},
      {"off draws the right half", 0, 4, 4, 0, 0xFF000080},
      {"ALWAYS draws the left half", 1, 7, 0, 0xFF000080, 0xFF000080},
  };
  ClearTarget(0);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    D3DSetAlphaTestEnable(device_, step.enable);
    D3DSetAlphaFunc(device_, step.func);
    D3DDrawVertices(device_, kPrimitiveQuadList, step.first_vertex, 4);
    GlImage image = ReadTarget();
    EXPECT_EQ(image.At(10, 10), step.left);
    EXPECT_EQ(image.At(50, 10), step.right);
  }
  D3DSetAlphaTestEnable(device_, 1);
  D3DSetAlphaFunc(device_, 0);  // NEVER, after the untested draws
  // Both halves are painted by now, so the target has to be cleared again before a draw that must
  // leave nothing.
  ClearTarget(0);
  D3DDrawVertices(device_, kPrimitiveQuadList, 0, 8);
  EXPECT_EQ(ReadTarget().At(10, 10), 0u);
}

// Blend control words (source bits 0-4, operation 5-7, destination 8-15,
// alpha the same from bit 16) and the colour write mask over a grey clear.
TEST_F(GlBackendTest, BlendControlAndWriteMask) {
  UseBuiltinPair(0);
  UseDeclaration({kPosition, kColor});
  // The source is red 255 with alpha 128; the clear below is grey 128 with alpha 192.
  D3DSetStreamSource(device_, 0, CreateVertexBuffer(QuadCorners(-1, 1, 1, -1, 0.5f, 128, 255)), 0, 16, 1);
  struct Case {
    const char* name;
    uint32_t control;
    uint32_t write_mask;
    uint32_t expected;
  };
  // In 0x0706 the source factor is 6 and the destination factor 7. Sums and differences clamp:
  // "add" gives red 255 + 128 = 255 and alpha 128 + 192 = 255, while "reverse subtract" gives red
  // 128 - 255 = 0 and alpha 192 - 128 = 64 (0x40). Mask 0x9 is red (1) plus alpha (8), so green
  // and blue keep the clear's 0x80.
  const Case cases[] = {
      {"off", 0x00010001, 0xF, 0xFF000080},
      {"source alpha over", 0x07060706, 0xF, 0xBF4040A0},  // alpha: 128/255 x 128 + 127/255 x 192
      {"add", 0x01010101, 0xF, 0xFF8080FF},
      {"reverse subtract", 0x01810181, 0xF, 0x00808040},  // dest - source
      {"red and alpha only", 0x00010001, 0x9, 0xFF808080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DSetBlendState(device_, 0, c.control);
    D3DSetColorWriteEnable(device_, c.write_mask);
    ClearTarget(0xC0808080);
    D3DDrawVertices(device_, kPrimitiveQuadList, 0, 4);
    EXPECT_TRUE(NearPixel(ReadTarget().At(20, 10), c.expected, 2));
  }
}

// The backend sends a context state only when the context does not hold it:
// states set back and forth, or again unchanged, reach every draw.
TEST_F(GlBackendTest, BlendAndCullSetBackAndForthReachEveryDraw) {
  UseBuiltinPair(0);
  UseDeclaration({kPosition, kColor});
  D3DSetStreamSource(device_, 0, CreateVertexBuffer(QuadCorners(-1, 1, 1, -1, 0.5f, 128, 255)), 0, 16, 1);
  constexpr uint32_t kOff = 0x00010001, kAdd = 0x01010101;
  struct Step {
    uint32_t control, cull;
    uint32_t expected;  // over the grey clear; 0 = the clear itself (culled)
  };
  // The third and fourth steps repeat the same state, which checks that an unchanged setting still
  // holds. The last three keep blending off and switch only culling, so a stale cull state would
  // show as a quad drawn or missing.
  const Step steps[] = {{kAdd, 0, 0xFF8080FF}, {kOff, 0, 0xFF000080}, {kAdd, 0, 0xFF8080FF}, {kAdd, 0, 0xFF8080FF},
                        {kOff, kCullBack, 0}, {kOff, 0, 0xFF000080}, {kOff, kCullBack, 0}};
  int draw = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(draw++);
    D3DSetBlendState(device_, 0, step.control);
    D3DSetCullMode(device_, step.cull);
    ClearTarget(0xC0808080);
    D3DDrawVertices(device_, kPrimitiveQuadList, 0, 4);
    // Zero can serve as the marker because no drawn step expects it. The clear 0xC0808080 reads
    // back as 0x808080C0.
    const uint32_t expected = step.expected != 0 ? step.expected : 0x808080C0;
    EXPECT_TRUE(NearPixel(ReadTarget().At(20, 10), expected, 2)) << std::hex << ReadTarget().At(20, 10);
  }
}

// The scissor's right and bottom edges are exclusive, as for clear rectangles: (15, 11) is the
// last pixel drawn, while column 16 and row 3 stay clear.
TEST_F(GlBackendTest, ScissorLimitsDraws) {
  UseBuiltinPair(0);
  UseDeclaration({kPosition, kColor});
  D3DSetStreamSource(device_, 0, CreateVertexBuffer(QuadCorners(-1, 1, 1, -1, 0.5f, 255)), 0, 16, 1);
  auto* rect = GuestRecord<D3DRectRecord>(Scratch(kRectsAt));
  rect->left = 8;
  rect->top = 4;
  rect->right = 16;
  rect->bottom = 12;
  D3DSetScissorRect(device_, Scratch(kRectsAt));
  D3DSetScissorTestEnable(device_, 1);
  ClearTarget(0);
  D3DDrawVertices(device_, kPrimitiveQuadList, 0, 4);
  GlImage image = ReadTarget();
  EXPECT_EQ(image.At(8, 4), 0xFF0000FFu);
  EXPECT_EQ(image.At(15, 11), 0xFF0000FFu);
  EXPECT_EQ(image.At(16, 11), 0u);
  EXPECT_EQ(image.At(8, 3), 0u);
}

TEST_F(GlBackendTest, StreamPastTheBufferEndIsClippedAndLoggedOnce) {
  UseBuiltinPair(0);
  UseDeclaration({kPosition, kColor});
  // The buffer holds exactly four vertices. The first draw asks for vertices 0 to 7 and the second
  // for 2 to 5, so both run past the end.
  D3DSetStreamSource(device_, 0, CreateVertexBuffer(QuadCorners(-1, 1, 1, -1, 0.5f, 255)), 0, 16, 1);
  korvend::test::LogRecorder log;
  ClearTarget(0);
  D3DDrawVertices(device_, kPrimitiveQuadList, 0, 8);  // four vertices past the end
  D3DDrawVertices(device_, kPrimitiveQuadList, 2, 4);
  EXPECT_EQ(ReadTarget().At(20, 20), 0xFF0000FFu) << "the vertices inside are drawn";
  // Two draws overrun the same stream, yet a single warning is expected across both.
  EXPECT_EQ(log.Texts("gpu", spdlog::level::warn).size(), 1u);
}

// Records each presented frame's texture name and size without taking ownership of the texture, so
// a frame can be read back only while its backend keeps that texture.
struct RecordingSink final : GlPresentSink {
  void FramePresented(GLuint texture, GLsync fence, uint32_t width, uint32_t height) override {
    frames.push_back({texture, width, height});
    if (fence) {
      // Waits up to one second (the timeout is in nanoseconds) for the frame's commands. The flush
      // bit submits pending commands, without which the fence might never signal. The sink then
      // deletes the fence, as it was handed over with the frame.
      glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
      glDeleteSync(fence);
    }
  }
  struct Frame {
    GLuint texture;
    uint32_t width, height;
  };
  std::vector<Frame> frames;
};

// Fills two front buffers, blue then red, and swaps to the second. Only the named buffer may reach
// the sink, and the other must keep its own contents.
TEST_F(GlBackendTest, SwapPresentsTheFrontBufferItNames) {
  RecordingSink sink;
  // The fixture's backend has no sink, so this test installs its own. The sink is declared first
  // and so outlives the backend that points to it.
  GlBackend backend(*context_, &sink);
  SetD3DBackend(&backend);
  D3DSetRenderTarget(device_, 0, target_);
  SetViewport(0, 0, kTargetWidth, kTargetHeight);
  uint32_t fronts[2];
  for (uint32_t i = 0; i < 2; ++i) {
    fronts[i] = Keep(D3DCreateTexture(kTargetWidth, kTargetHeight, 1, 1, 0, 0x28280106, 0, kResourceTypeTexture));
    ClearTarget(i == 0 ? 0xFF0000FF : 0xFFFF0000);
    // Copies the cleared target into this front buffer before the next pass clears the target to
    // the other colour.
    D3DResolve(device_, 0, 0, fronts[i], 0, 0, 0, 0, 1, 0, 0);
  }
  D3DSwap(device_, fronts[1], 0);
  // The frame is expected at the sink once the vertical blank has been stepped, so this must come
  // before the checks.
  kernel::SystemVblankSource().StepVblank();

  ASSERT_EQ(sink.frames.size(), 1u);
  EXPECT_EQ(sink.frames[0].width, kTargetWidth);
  EXPECT_EQ(sink.frames[0].height, kTargetHeight);
  GlImage shown = ReadBackGlTexture(sink.frames[0].texture, 0, kTargetWidth, kTargetHeight);
  EXPECT_EQ(shown.At(3, 3), 0xFF0000FFu);
  EXPECT_EQ(backend.ReadBackTexture(fronts[0], 0).At(3, 3), 0x0000FFFFu);
  // The local backend is destroyed when the test returns, so the fixture's is put back first and
  // TearDown can release the resources through a live one.
  SetD3DBackend(backend_.get());
}

}  // namespace
}  // namespace korvend::d3d::opengl::test
