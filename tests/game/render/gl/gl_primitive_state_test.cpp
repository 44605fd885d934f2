// Point parameters, coordinate replacement and the recorded-only line and
// shade state.

#include "game/render/gl/gl_primitive_state.h"
#include "game/render/gl/gl_render_state.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <bit>
#include <cstring>
#include <memory>

namespace korvend::render::test {
namespace {

class GlPrimitiveStateTest : public GlDeviceFixture {
 protected:
  // The limits start at values that the rejected calls below would visibly change, and the
  // recorder is emptied last.
  void SetUp() override {
    GlDeviceFixture::SetUp();
    GlTrackedRenderState& t = RenderState().tracked;
    t.point_size_min = 1.0f;
    t.point_size_max = 64.0f;
    t.point_fade_threshold = 1.0f;
    t.point_sprite_r_mode = 0u;
    t.point_sprite_coord_origin = kGlUpperLeft;
    TakeTexts();
  }
  // The core takes its values as 32-bit words, so the float's bits are passed unchanged: 1.0f
  // travels as 0x3F800000. Assigning the float directly would convert it to the integer 1.
  static void SetFloat(uint32_t pname, float value) {
    be_u32 word = std::bit_cast<uint32_t>(value);
    SetPointParameterCore(RenderState(), pname, &word);
  }
  static void SetWord(uint32_t pname, uint32_t value) {
    be_u32 word = value;
    SetPointParameterCore(RenderState(), pname, &word);
  }
};

// The group is marked even when the value is refused, so 0x2 alone does not mean that a field
// changed. Zero is accepted, which puts the limit just below it. The fade threshold is stored
// without a device call, so the second half records two calls for three changes.
TEST_F(GlPrimitiveStateTest, SizesBelowZeroAreDroppedButStillMarkThePointGroup) {
  GlRenderState& state = RenderState();
  state.changed_groups = 0u;
  SetFloat(kGlPointSizeMin, -1.0f);
  SetFloat(kGlPointSizeMax, -0.5f);
  SetFloat(kGlPointFadeThresholdSize, -2.0f);
  EXPECT_EQ(state.tracked.point_size_min, 1.0f);
  EXPECT_EQ(state.tracked.point_size_max, 64.0f);
  EXPECT_EQ(state.tracked.point_fade_threshold, 1.0f);
  EXPECT_EQ(state.changed_groups, 0x2u);
  EXPECT_TRUE(TakeTexts().empty());

  SetFloat(kGlPointSizeMin, 0.0f);
  SetFloat(kGlPointSizeMax, 32.0f);
  SetFloat(kGlPointFadeThresholdSize, 3.0f);
  EXPECT_EQ(state.tracked.point_fade_threshold, 3.0f);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"SetPointSizeMin(size=0)", "SetPointSizeMax(size=32)"}));
}

// Each parameter first gets a value it accepts and then one it does not; the second must leave the
// first in place. None of these parameters makes a device call.
TEST_F(GlPrimitiveStateTest, EnumerantParametersTakeOnlyTheirValues) {
  GlTrackedRenderState& t = RenderState().tracked;
  SetWord(kGlPointSpriteRMode, kGlR);
  SetWord(kGlPointSpriteRMode, 0x2001);  // GL_T
  EXPECT_EQ(t.point_sprite_r_mode, kGlR);
  SetWord(kGlPointSpriteCoordOrigin, kGlLowerLeft);
  SetWord(kGlPointSpriteCoordOrigin, 0);
  EXPECT_EQ(t.point_sprite_coord_origin, kGlLowerLeft);

  // Attenuation is the one parameter here that reads three words, so the pointer must cover all of
  // them.
  const be_u32 attenuation[3] = {std::bit_cast<uint32_t>(1.0f), std::bit_cast<uint32_t>(0.5f),
                                 std::bit_cast<uint32_t>(0.25f)};
  SetPointParameterCore(RenderState(), kGlPointDistanceAttenuation, attenuation);
  EXPECT_EQ(t.point_distance_attenuation[2], 0.25f);
  EXPECT_TRUE(TakeTexts().empty());
}

TEST_F(GlPrimitiveStateTest, NullValuesAndUnitsPastFifteenChangeNothing) {
  GlRenderState& state = RenderState();
  state.changed_groups = 0u;
  // Taken after the groups are cleared. The comparison covers the whole state, so the ignored
  // calls may not even mark a group, unlike a negative size.
  auto before = std::make_unique<GlRenderState>(state);
  SetPointParameterCore(state, kGlPointSizeMin, nullptr);
  SetCoordReplaceCore(state, 16, 1);
  EXPECT_EQ(std::memcmp(before.get(), &state, sizeof(GlRenderState)), 0);

  // Unit 15 is the last valid one, and the enable 0x101 is stored as 1.
  SetCoordReplaceCore(state, 15, 0x101);
  EXPECT_EQ(state.tracked.coord_replace[15], 1);
  EXPECT_EQ(state.changed_groups, 0x2u);
}

TEST_F(GlPrimitiveStateTest, LineWidthAndShadeModelAreOnlyRecorded) {
  GlRenderState& state = RenderState();
  state.changed_groups = 0u;
  glLineWidth(3.5f);
  glShadeModel(kGlSmooth);
  // Point size is the contrast: it is the only one of the three that also reaches the device. Its
  // group is 0x2, and the other two calls account for 0x4 and 0x40.
  SetPointSizeCore(state, 4.0f);
  EXPECT_EQ(state.tracked.line_width, 3.5f);
  EXPECT_EQ(state.tracked.lighting.shade_model, kGlSmooth);
  EXPECT_EQ(state.changed_groups, 0x4u | 0x40u | 0x2u);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"SetPointSize(size=4)"}));
}

}  // namespace
}  // namespace korvend::render::test
