// Immediate mode and constant attributes: appending between glBegin and
// glEnd, the ring copies bound with stride 0 outside, and the colour bytes.

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_frame_rings.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "game/render/image_constants_gl.h"
#include "tests/game/render/gl/gl_vertex_array_fixture.h"

#include <algorithm>

namespace korvend::render::test {
namespace {

// Checks where a constant lands in the ring. NoteRing must run before the attribute call, because
// the call moves the cursor and the used count that TakeConstant compares with.
class GlImmediateTest : public GlVertexArrayFixture {
 protected:
  // The floats of the constant bound last, checked against its stream call.
  std::vector<float> TakeConstant(uint32_t slot, uint32_t count) {
    std::vector<std::string> texts = TakeTexts();
    EXPECT_EQ(texts.size(), 2u);
    if (texts.size() != 2u) return {};
    // The copy has to be flushed for the GPU before it is bound, so the order of the two calls is
    // checked as well. Stride 0 makes every vertex read the same floats.
    EXPECT_EQ(texts[0], fmt::format("InvalidateGpuCache(address=0x{:X}, size={}, flags=0)", copy_, count * 4));
    EXPECT_EQ(texts[1], StreamText(slot, Ring().buffer, offset_, 0));
    const be_f32* floats = GuestRecord<be_f32>(copy_);
    return std::vector<float>(floats, floats + count);
  }
  void NoteRing() {
    copy_ = Ring().cursor;
    offset_ = Ring().used;
  }

  uint32_t copy_ = 0;
  uint32_t offset_ = 0;
};

TEST_F(GlImmediateTest, OutsideBeginAnAttributeBecomesAConstantUnlessItsArrayIsOn) {
  NoteRing();
  glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
  EXPECT_EQ(TakeConstant(3, 4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));

  NoteRing();
  glColor4ub(0, 51, 255, 102);
  const float scale = *kByteToFloatColorScale;
  EXPECT_EQ(scale, 1.0f / 255.0f);
  EXPECT_EQ(TakeConstant(3, 4), (std::vector<float>{0.0f, 51 * scale, 1.0f, 102 * scale}));

  uint8_t bytes[4] = {255, 0, 0, 255};
  GuestStackScratch color(4);
  std::copy(bytes, bytes + 4, color.as<uint8_t>());
  NoteRing();
  glColor4ubv(color.address());
  EXPECT_EQ(TakeConstant(3, 4), (std::vector<float>{1.0f, 0.0f, 0.0f, 1.0f}));

  NoteRing();
  glMultiTexCoord2f(kGlTexture0 + 7, 0.5f, 2.0f);
  // Texture unit n uses slot 8 + n, so unit 7 is slot 15, the last one taken; unit 8 is ignored
  // below.
  EXPECT_EQ(TakeConstant(15, 2), (std::vector<float>{0.5f, 2.0f}));

  glEnableClientState(kGlColorArray);
  TakeTexts();
  uint32_t used = Ring().used;
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glColor4ubv(0);
  glTexCoord2fv(0);
  glMultiTexCoord2f(kGlTexture0 + 8, 1.0f, 1.0f);
  glMultiTexCoord2fv(kGlTexture0 - 1, color.address());
  EXPECT_TRUE(TakeTexts().empty()) << "enabled array, null pointers and targets past unit 7 do nothing";
  EXPECT_EQ(Ring().used, used);
}

TEST_F(GlImmediateTest, AFullRingSetsNoConstant) {
  // Eight bytes are left and a normal needs 3 x 4 = 12, so the call binds nothing and leaves the
  // used count where it was.
  Ring().used = kVertexRingCapacity - 8;
  glNormal3f(0.0f, 1.0f, 0.0f);
  EXPECT_TRUE(TakeTexts().empty());
  EXPECT_EQ(Ring().used, kVertexRingCapacity - 8);
}

// Between glBegin and glEnd the attributes go to one buffer per slot, each with its own count: two
// positions and one texture coordinate leave counts 2 and 1, in slots 0 and 8.
TEST_F(GlImmediateTest, BeginStartsEmptyBuffersAndEachCallAppendsOneVertex) {
  glBegin(4);
  glTexCoord2f(0.5f, 0.25f);
  glVertex3f(1.0f, 2.0f, 3.0f);
  glVertex3f(4.0f, 5.0f, 6.0f);
  EXPECT_TRUE(TakeTexts().empty()) << "nothing reaches the device before glEnd";
  const GlImmediateBuffer& positions = block().immediate[0];
  EXPECT_EQ(positions.vertex_count, 2);
  EXPECT_EQ(positions.components, 3u);
  EXPECT_EQ(positions.float_count, 6u);
  EXPECT_EQ(positions.floats[5], 6.0f);
  EXPECT_EQ(block().immediate[8].vertex_count, 1);

  // A new glBegin empties every buffer and takes any mode.
  glBegin(0x1234);
  // The mode is kept as given, and calling glBegin again without glEnd discards the vertices
  // gathered so far.
  EXPECT_EQ(block().immediate_mode, 0x1234u);
  EXPECT_EQ(block().flags & kGlInsideBeginFlag, kGlInsideBeginFlag);
  EXPECT_EQ(block().immediate[0].vertex_count, 0);
  EXPECT_EQ(block().immediate[8].float_count, 0u);
}

// The 2049th vertex is dropped and overwrites nothing: 2048 x 3 = 6144 floats, and the last x, at
// 2047 x 3 = 6141, is still 2047.
TEST_F(GlImmediateTest, ASlotHoldsExactly2048PositionsAndDropsTheRest) {
  glBegin(0);
  for (int i = 0; i < 2049; ++i) glVertex3f(static_cast<float>(i), 0.0f, 0.0f);
  const GlImmediateBuffer& positions = block().immediate[0];
  EXPECT_EQ(positions.vertex_count, 2048);
  EXPECT_EQ(positions.float_count, 6144u);
  EXPECT_EQ(positions.floats[6141], 2047.0f);
}

}  // namespace
}  // namespace korvend::render::test
