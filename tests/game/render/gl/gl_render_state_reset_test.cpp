// The render-state reset the device set-up runs, and the attribute stack on
// top of it: what reaches the device, in order, and the state left behind.

#include "game/render/gl/gl_render_state_reset.h"

#include "game/render/gl/gl_attrib_stack.h"
#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_lighting.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_polygon_state.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "tests/game/render/gl/gl_reset_calls.h"

#include <array>
#include <cstdint>

namespace korvend::render::test {
namespace {

constexpr uint32_t kTextureTarget = 0x9000;

class GlAttribStackTest : public GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    // Throws away the calls recorded during set-up, so that a test's next TakeTexts returns just
    // what the test itself caused.
    TakeTexts();
  }
  static GlRenderState& render() { return RenderState(); }
};

TEST_F(GlAttribStackTest, ResetSendsEachGroupsDefaultsInOrder) {
  // Three fields are moved off their defaults first; otherwise the checks below would also pass
  // for a reset that left them alone.
  render().changed_groups = 0x40u;
  render().attrib_stack_depth = 3;
  render().tracked.texture_enabled[2] = 1;
  ResetRenderState(render());
  // The scissor already covers 1280 x 720 after set-up, so the helper gets the same size for the
  // old and the new rectangle.
  EXPECT_EQ(TakeTexts(), ResetRenderStateCalls(1280, 720, 1280, 720));
  EXPECT_EQ(uint32_t{render().changed_groups}, 0u);
  EXPECT_EQ(int32_t{render().attrib_stack_depth}, 0);
  EXPECT_EQ(render().tracked.texture_enabled[2], 0);
}

// Calls no reset itself: the values read here are those the set-up left. Lights 0 and 7 stand for
// both ends of the light range.
TEST_F(GlAttribStackTest, AfterTheResetOnlyPointSpriteAndDitherAreEnabled) {
  const uint32_t caps[] = {kGlAlphaTest, kGlBlend,          kGlDither,       kGlColorLogicOp, kGlDepthTest,
                           kGlCullFace,  kGlPolygonOffsetFill, kGlLight0,    kGlLight0 + 7,   kGlLighting,
                           kGlColorMaterial, kGlPointSprite, kGlScissorTest, kGlNormalize,    kGlFog,
                           kTextureTarget};
  for (uint32_t cap : caps) {
    uint32_t expected = cap == kGlPointSprite || cap == kGlDither ? 1 : 0;
    EXPECT_EQ(glIsEnabled(cap), expected) << std::hex << cap;
  }
}

// A push zeroes changed_groups, and a pop resends a group when both the push mask and
// changed_groups name it. Nothing is set in between here, so the pop has no group to resend and
// just lowers the depth.
TEST_F(GlAttribStackTest, PopOfAnUnchangedGroupCallsNothing) {
  glPushAttrib(kGlColorBufferBit);
  glPopAttrib();
  EXPECT_EQ(TakeTexts(), std::vector<std::string>{});
  EXPECT_EQ(int32_t{render().attrib_stack_depth}, 0);
}

TEST_F(GlAttribStackTest, DepthPopResendsTheGroupAndRestoresTheChangedWord) {
  // Stands for a change made before the push. The push must save this word with the entry and then
  // start again from 0.
  render().changed_groups = kGlLineBit;
  glPushAttrib(kGlDepthBufferBit);
  EXPECT_EQ(uint32_t{render().changed_groups}, 0u);
  glDepthFunc(kGlAlways);
  glPopAttrib();
  // The first text is glDepthFunc's own call, since nothing was drained after it. The other three
  // are the pop: enable, function, write mask, in the reset's order.
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"SetZFunc(func=7)", "SetZEnable(enable=0)", "SetZFunc(func=1)",
                                                   "SetZWriteEnable(enable=1)"}));
  EXPECT_EQ(uint32_t{render().tracked.depth_func}, kGlLess);
  // The pop puts the saved word back whole instead of merging it, so the depth bit that
  // glDepthFunc set is gone and the line bit returns.
  EXPECT_EQ(uint32_t{render().changed_groups}, kGlLineBit);
}

TEST_F(GlAttribStackTest, EnablePopReissuesEveryEnable) {
  glPushAttrib(kGlEnableBit);
  glEnable(kGlBlend);
  TakeTexts();
  glPopAttrib();
  // Blending alone was changed, yet the other enables are sent again too. The two depth bias calls
  // together are the polygon offset fill being switched off.
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{
                             "SetAlphaTestEnable(enable=0)",
                             "SetBlendState(target=0, control=0x10001)",
                             "SetZEnable(enable=0)",
                             "SetCullMode(mode=0)",
                             "SetSlopeScaleDepthBias(factor=0)",
                             "SetDepthBias(units=0)",
                             "SetPointSpriteEnable(enable=1)",
                             "SetScissorTestEnable(enable=0, effective={0, 0, 1280, 720})",
                         }));
  EXPECT_EQ(glIsEnabled(kGlBlend), 0u);
}

// Every enable also belongs to another group: an all-ones pop leaves the
// enable group out and the colour group brings blending back.
TEST_F(GlAttribStackTest, AllOnesPopRestoresOnlyTheChangedGroupsWithoutTheEnableGroup) {
  glPushAttrib(kGlAllAttribBits);
  glEnable(kGlBlend);
  TakeTexts();
  glPopAttrib();
  // These are the six colour calls of the full reset, in the same order. Depth, polygon and
  // scissor were pushed as well but not changed, so they send nothing.
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{
                             "SetAlphaTestEnable(enable=0)",
                             "SetColorWriteEnable(mask=15)",
                             "SetAlphaFunc(func=7)",
                             "SetAlphaRef(ref=0)",
                             "SetBlendState(target=0, control=0x10001)",
                             "SetBlendFactor(argb=0)",
                         }));
  EXPECT_EQ(glIsEnabled(kGlBlend), 0u);
}

TEST_F(GlAttribStackTest, PolygonPopEndsAtTheBackFacesFillMode) {
  glPolygonMode(kGlFront, kGlLine);
  glPolygonMode(kGlBack, kGlFill);
  glPushAttrib(kGlPolygonBit);
  glPolygonMode(kGlFront, kGlPoint);
  glPolygonMode(kGlBack, kGlLine);
  TakeTexts();
  glPopAttrib();
  // The first three texts switch culling and offset fill off, the next two come from the winding
  // and the cull face. Then the front mode (37, line) and the back mode (0, fill) go to the same
  // device setting, so the later one stays in force.
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{
                             "SetCullMode(mode=0)",
                             "SetSlopeScaleDepthBias(factor=0)",
                             "SetDepthBias(units=0)",
                             "SetCullMode(mode=0)",
                             "SetCullMode(mode=0)",
                             "SetFillMode(mode=37)",
                             "SetFillMode(mode=0)",
                         }));
  EXPECT_EQ(uint32_t{render().tracked.polygon_mode_front}, kGlLine);
  EXPECT_EQ(uint32_t{render().tracked.polygon_mode_back}, kGlFill);
}

// Follows changed_groups through two levels. Both pushes save 0, then glFogf sets the fog bit. The
// inner pop covers colour alone, restores nothing and puts back its saved 0. The outer pop
// therefore sees no fog change, and the density stays at 0.5.
TEST_F(GlAttribStackTest, InnerPopDiscardsTheOuterGroupsChange) {
  glPushAttrib(kGlFogBit);
  glPushAttrib(kGlColorBufferBit);
  glFogf(kGlFogDensity, 0.5f);
  glPopAttrib();
  glPopAttrib();
  EXPECT_EQ(float{render().tracked.fog.density}, 0.5f);
  EXPECT_EQ(TakeTexts(), std::vector<std::string>{});
}

TEST_F(GlAttribStackTest, SeventeenthPushIsIgnored) {
  for (int i = 0; i < 16; ++i) glPushAttrib(kGlFogBit);
  glFogf(kGlFogDensity, 0.5f);
  // With 16 entries in use this push must leave changed_groups alone as well as the depth. If it
  // cleared the word, the next pop would miss the fog change.
  glPushAttrib(kGlFogBit);
  EXPECT_EQ(int32_t{render().attrib_stack_depth}, 16);
  EXPECT_EQ(uint32_t{render().changed_groups}, kGlFogBit);
  // Matches the sixteenth push, made while the density was still 1.
  glPopAttrib();
  EXPECT_EQ(float{render().tracked.fog.density}, 1.0f);
  // One pop more than the 15 entries left: the last one meets an empty stack and must keep the
  // depth at 0.
  for (int i = 0; i < 16; ++i) glPopAttrib();
  EXPECT_EQ(int32_t{render().attrib_stack_depth}, 0);
}

TEST_F(GlAttribStackTest, TextureEnablesAreSavedButNotRestored) {
  glPushAttrib(kGlTextureBit);
  glEnable(kTextureTarget);
  glPopAttrib();
  EXPECT_EQ(glIsEnabled(kTextureTarget), 1u);
  // A pop leaves the contents of its entry in place, so the saved value can still be read: 0, from
  // before glEnable. It was stored, but not copied back.
  EXPECT_EQ(render().attrib_stack[0].fields.texture_enabled[0], 0);
}

// Saved positions, directions and cut-offs are already in their stored form:
// a pop under another modelview puts them back as they were.
TEST_F(GlAttribStackTest, LightingAndFogComeBackInStoredForm) {
  GuestStackScratch words(16);
  be_f32* v = words.as<be_f32>();
  glTranslatef(10, 0, 0);
  v[0] = 1, v[1] = 2, v[2] = 3, v[3] = 1;
  // The position is stored after the modelview is applied: x becomes 1 + 10 = 11.
  glLightfv(kGlLight0 + 2, kGlPosition, GuestPtr<const be_f32>(words.address()));
  v[0] = 60;
  glLightfv(kGlLight0 + 2, kGlSpotCutoff, GuestPtr<const be_f32>(words.address()));
  glFogi(kGlFogIndex, 5);
  // A copy, not a reference, because the calls below write to this same record.
  const GlLightRecord before = render().tracked.lighting.lights[2];
  glPushAttrib(kGlLightingBit | kGlFogBit);
  v[0] = 4, v[1] = 4, v[2] = 4, v[3] = 1;
  glLightfv(kGlLight0 + 2, kGlPosition, GuestPtr<const be_f32>(words.address()));
  glFogi(kGlFogIndex, 9);
  // Makes a wrong restore visible: sending the saved position through glLightfv again would add
  // this translation to x = 11.
  glTranslatef(100, 0, 0);
  glPopAttrib();
  const GlLightRecord& after = render().tracked.lighting.lights[2];
  EXPECT_EQ((std::array<float, 4>{after.position[0], after.position[1], after.position[2], after.position[3]}),
            (std::array<float, 4>{11, 2, 3, 1}));
  EXPECT_EQ(float{after.spot_cutoff_cos}, float{before.spot_cutoff_cos});
  EXPECT_EQ(float{after.spot_direction[2]}, -1.0f);
  EXPECT_EQ(float{render().tracked.fog.index}, 5.0f);
}

}  // namespace
}  // namespace korvend::render::test
