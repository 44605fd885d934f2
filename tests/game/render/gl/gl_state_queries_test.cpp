/*
 * Reads GL state back through the query functions and compares it with values the tests set.
 * Destinations are filled with a marker before a query, so a check covers how many words were
 * written as well as what they hold. The matrix and material tests set their state through GL
 * calls, while the render-state test writes the tracked record directly. The fixture zeroes the
 * render state before each test, so no values carry over from an earlier one.
 */
#include "game/render/gl/gl_state_queries.h"

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_layer_state.h"
#include "game/render/gl/gl_lighting.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "gl_matrix_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace korvend::render {
namespace {

// No query here has this as a correct result, so finding it means the word was not written.
constexpr float kUntouched = -7.0f;

// A guest destination of 16 floats, all kUntouched.
GuestPtr<be_f32> Destination() {
  Floats values;
  values.fill(kUntouched);
  GuestPtr<const be_f32> copy = InGuest(values);
  // InGuest hands out a read-only pointer; the same address is wrapped again as a writable one for
  // the query to fill.
  return GuestPtr<be_f32>(copy.address());
}

Floats Query(uint32_t name) {
  GuestPtr<be_f32> values = Destination();
  glGetFloatv(name, values);
  return Read(values.get());
}

// Element 4 * j + i moves to 4 * i + j, so a translation's x goes from word 12 to word 3.
Floats Transposed(const Floats& m) {
  Floats t;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) t[4 * i + j] = m[4 * j + i];
  }
  return t;
}

Floats Untouched() {
  Floats values;
  values.fill(kUntouched);
  return values;
}

class GlStateQueriesTest : public GlMatrixTest {
 protected:
  void SetUp() override {
    GlMatrixTest::SetUp();
    std::memset(static_cast<void*>(&RenderState()), 0, sizeof(GlRenderState));
  }
};

TEST_F(GlStateQueriesTest, MatricesStoredAndTransposed) {
  glTranslatef(1, 2, 3);
  glScalef(4, 5, 6);
  Floats modelview = Current();
  // Pins the stored layout: the translation sits from word 12 on, and the later scale does not
  // touch it.
  EXPECT_EQ(modelview[12], 1.0f);
  EXPECT_EQ(Query(kGlModelviewMatrix), modelview);
  EXPECT_EQ(Query(kGlTransposeModelviewMatrix), Transposed(modelview));

  glMatrixMode(kGlProjection);
  glTranslatef(7, 8, 9);
  Floats projection = Current();
  // This name follows the matrix mode, now projection, while the modelview query at the end must
  // still give the modelview matrix.
  EXPECT_EQ(Query(kGlCurrentMatrixArb), projection);
  EXPECT_EQ(Query(kGlProjectionMatrix), projection);
  EXPECT_EQ(Query(kGlTransposeProjectionMatrix), Transposed(projection));
  EXPECT_EQ(Query(kGlModelviewMatrix), modelview);
}

// Into the matrix itself the query transposes it in place; into words partly
// over it, the copy runs first (carrying the words it overwrites) and the
// swaps follow.
TEST_F(GlStateQueriesTest, ATransposedQueryOverItsOwnMatrixCopiesFirstThenSwaps) {
  glTranslatef(1, 2, 3);
  glScalef(4, 5, 6);
  // Has to be a copy, since the query below overwrites the matrix it was read from.
  const Floats modelview = Current();
  const uint32_t top = DeviceState().matrix_stacks[kGlModelviewStack].top;
  be_f32* words = GuestRecord<be_f32>(top);
  // Source and destination are the same address, so the copy changes nothing and the swaps alone
  // do the transposing.
  glGetFloatv(kGlTransposeModelviewMatrix, GuestPtr<be_f32>(top));
  EXPECT_EQ(Read(words), Transposed(modelview));

  // The first query left the matrix transposed; this puts the original back. The four words after
  // it get the marker because the next query writes up to word 19.
  for (int i = 0; i < 16; ++i) words[i] = modelview[i];
  for (int i = 16; i < 20; ++i) words[i] = kUntouched;
  float expected[20];
  for (int i = 0; i < 16; ++i) expected[i] = modelview[i];
  for (int i = 16; i < 20; ++i) expected[i] = kUntouched;
  // The destination starts four words into the source, so the copy soon reads words it has already
  // written. The first row, 4 0 0 0, repeats through all 20 words; the swaps then turn words 4 to
  // 19 into four 4s followed by zeros.
  for (int i = 0; i < 16; ++i) expected[4 + i] = expected[i];  // the copy, forwards
  for (int i = 0; i < 4; ++i) {
    // Starting j at i + 1 swaps each pair once; a full range would swap it back.
    for (int j = i + 1; j < 4; ++j) std::swap(expected[4 + 4 * i + j], expected[4 + 4 * j + i]);
  }
  glGetFloatv(kGlTransposeModelviewMatrix, GuestPtr<be_f32>(top + 16));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(float{words[i]}, expected[i]) << "word " << i;
}

TEST_F(GlStateQueriesTest, TextureMatrixFollowsTheActiveUnit) {
  glActiveTexture(kGlTexture0 + 1);
  glMatrixMode(kGlTexture);
  glTranslatef(0, 3, 0);
  Floats unit1 = Current();
  EXPECT_EQ(Query(kGlTextureMatrix), unit1);
  EXPECT_EQ(Query(kGlTransposeTextureMatrix), Transposed(unit1));
  glActiveTexture(kGlTexture0);
  // Unit 0 was never translated, so the query must follow the active unit and not the unit last
  // changed.
  EXPECT_EQ(Query(kGlTextureMatrix), kIdentity);
}

TEST_F(GlStateQueriesTest, RenderStateValues) {
  GlTrackedRenderState& tracked = RenderState().tracked;
  const float clear[4] = {0.25f, 0.5f, 0.75f, 1};
  for (int i = 0; i < 4; ++i) tracked.clear_color[i] = clear[i];
  tracked.polygon_offset_factor = 2.5f;
  tracked.polygon_offset_units = -1.5f;
  tracked.viewport[0] = 1;
  tracked.viewport[1] = 2;
  tracked.viewport[2] = 640;
  tracked.viewport[3] = 480;
  tracked.blend_src_rgb = 0x302u;
  tracked.blend_dst_rgb = 0x303u;
  const uint8_t mask[4] = {1, 0, 1, 1};
  std::memcpy(tracked.color_mask, mask, 4);

  Floats color = Query(kGlColorClearValue);
  EXPECT_EQ((std::array<float, 5>{color[0], color[1], color[2], color[3], color[4]}),
            (std::array<float, 5>{0.25f, 0.5f, 0.75f, 1, kUntouched}));
  EXPECT_EQ(Query(kGlPolygonOffsetFactor)[0], 2.5f);
  EXPECT_EQ(Query(kGlPolygonOffsetUnits)[0], -1.5f);

  struct IntegerCase {
    uint32_t name;
    std::array<int32_t, 5> expected;
  };
  // Each case lists one word more than the longest answer, to show where writing stops. The fog
  // colour is a name the query does not answer, so its words all stay at -1.
  const IntegerCase cases[] = {
      {kGlViewport, {1, 2, 640, 480, -1}},
      {kGlBlendSrc, {0x302, -1, -1, -1, -1}},
      {kGlBlendDst, {0x303, -1, -1, -1, -1}},
      {kGlColorWritemask, {1, 0, 1, 1, -1}},
      {kGlFogColor, {-1, -1, -1, -1, -1}},
  };
  for (const IntegerCase& c : cases) {
    // Reuses the float destination as 32-bit integers, with -1 as the marker in place of the float
    // one.
    GuestPtr<be_i32> values(Destination().address());
    for (int i = 0; i < 5; ++i) values[i] = -1;
    glGetIntegerv(c.name, values);
    std::array<int32_t, 5> got;
    for (int i = 0; i < 5; ++i) got[i] = values[i];
    EXPECT_EQ(got, c.expected) << std::hex << c.name;
  }
}

TEST_F(GlStateQueriesTest, MaterialByFace) {
  glMaterialf(kGlFront, kGlShininess, 8);
  glMaterialfv(kGlBack, kGlEmission, InGuest({0.5f, 0.25f, 1, 1}));
  auto material = [](uint32_t face, uint32_t name) {
    GuestPtr<be_f32> values = Destination();
    glGetMaterialfv(face, name, values);
    Floats got = Read(values.get());
    return std::array<float, 5>{got[0], got[1], got[2], got[3], got[4]};
  };
  // Shininess is a single value, yet the query writes it to four words; callers need room for
  // four.
  EXPECT_EQ(material(kGlFront, kGlShininess), (std::array<float, 5>{8, 8, 8, 8, kUntouched}));
  EXPECT_EQ(material(kGlBack, kGlEmission), (std::array<float, 5>{0.5f, 0.25f, 1, 1, kUntouched}));
  const std::array<float, 5> untouched{kUntouched, kUntouched, kUntouched, kUntouched, kUntouched};
  // Reading takes one face and one property: both faces at once, or the combined ambient and
  // diffuse name, write nothing.
  EXPECT_EQ(material(kGlFrontAndBack, kGlShininess), untouched);
  EXPECT_EQ(material(kGlFront, kGlAmbientAndDiffuse), untouched);
}

// The null calls have no expectation after them; returning without a fault is the check.
TEST_F(GlStateQueriesTest, UnknownNamesAndNullDestinationsWriteNothing) {
  EXPECT_EQ(Query(kGlFogColor), Untouched());
  EXPECT_EQ(Query(kGlLightModelAmbient), Untouched());
  // A null destination is refused: a write through it would fault.
  glGetFloatv(kGlModelviewMatrix, GuestPtr<be_f32>(0));
  glGetIntegerv(kGlViewport, GuestPtr<be_i32>(0));
  glGetMaterialfv(kGlFront, kGlShininess, GuestPtr<be_f32>(0));
}

}  // namespace
}  // namespace korvend::render
