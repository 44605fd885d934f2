// The composer's steps around the screen effects, on the recorder: the scene
// drawn into render-target entry 0 from step 2, the back buffer again in
// step 6, step 7's effect pass with its final copy in the 2D state, and the
// layer passes of steps 3 and 8 with culling off.

#include "game/render/frame_composer.h"

#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/render/gl/gl_render_state.h"
#include "game/screen_effects/radial_lines.h"
#include "tests/game/screen_effects/screen_effect_task_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace korvend::render::test {
namespace {

using screen_effects::kSceneTarget;

constexpr uint32_t kSwitches[] = {kGlLighting, kGlFog, kGlDepthTest, kGlCullFace, kGlBlend};
const std::string kIdentityModelview =
    "SetShaderConstantBlock(kind=0, start=76, values=[(1, 0, 0, 0), (0, 1, 0, 0), (0, 0, 1, 0), (0, 0, 0, 1)])";

class FrameComposerTest : public screen_effects::test::ScreenEffectTaskFixture {
 protected:
  void SetUp() override {
    ScreenEffectTaskFixture::SetUp();
    MakeTarget(kSceneTarget, 64, 32);
    // A program table, so that the draws send their matrices.
    GuestStackScratch id(4);
    GenProgramsCore(ProgramState(), 1, GuestPtr<be_u32>(id.address()));
  }
  static std::array<uint32_t, std::size(kSwitches)> Switches() {
    std::array<uint32_t, std::size(kSwitches)> on{};
    for (size_t i = 0; i < on.size(); ++i) on[i] = glIsEnabled(kSwitches[i]);
    return on;
  }
  static std::array<float, 16> Modelview() {
    GuestStackScratch words(64);
    glGetFloatv(kGlModelviewMatrix, GuestPtr<be_f32>(words.address()));
    std::array<float, 16> m{};
    for (size_t i = 0; i < m.size(); ++i) m[i] = words.as<be_f32>()[i];
    return m;
  }
};

TEST_F(FrameComposerTest, StepTwoDrawsIntoEntryZeroStepSixReturnsToTheBackBufferAndStepSevenShowsIt) {
  RunComposerStep(2);
  EXPECT_EQ(screen_effects::GetBaseRenderTarget(), Entry(kSceneTarget));
  EXPECT_EQ(BoundFramebuffer(), uint32_t{Object(kSceneTarget).framebuffer});
  EXPECT_EQ(RenderState().tracked.color_write_mask.get(), 0x7u) << "alpha writes stay off after the clear";
  RunComposerStep(6);
  EXPECT_EQ(screen_effects::GetBaseRenderTarget(), 0u);
  EXPECT_EQ(BoundFramebuffer(), 0u) << "the back buffer";

  Kind(7).draw = GuestAddressOf<&screen_effects::BuildRadialLinesInView>();  // a kind without routines
  ASSERT_EQ(Submit(7, 1), 1);
  Pass();
  TakeTexts();
  RunComposerStep(7);
  EXPECT_EQ(Work().line_count, screen_effects::kRadialLineCount) << "the effect pass ran";
  EXPECT_EQ(Work().source_target, Entry(kSceneTarget));
  const std::vector<std::string> calls = TakeTexts();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "DrawVertices(primitive=13, start=0, count=4)"), calls.end())
      << "the final copy drew";
}

// The 2D state is lighting, fog, depth test and culling off and blending on;
// afterwards each switch is as it was (not all turned on, which would leave
// the depth test and culling to the layer pass after it). The copy is drawn
// with an identity modelview whatever the caller left, and the caller gets
// its matrices back.
TEST_F(FrameComposerTest, StepSevenPutsEverySwitchBackAsItWasAndDrawsTheCopyWithAnIdentityModelview) {
  const std::array<uint32_t, std::size(kSwitches)> cases[] = {{1, 1, 1, 1, 0}, {0, 0, 0, 0, 1}, {0, 1, 1, 0, 0}};
  for (const auto& before : cases) {
    SCOPED_TRACE(testing::Message() << before[0] << before[1] << before[2] << before[3] << before[4]);
    for (size_t i = 0; i < before.size(); ++i) before[i] != 0 ? glEnable(kSwitches[i]) : glDisable(kSwitches[i]);
    glMatrixMode(kGlModelview);
    glLoadIdentity();
    glTranslatef(5, 6, 7);
    const std::array<float, 16> caller = Modelview();
    TakeTexts();
    RunComposerStep(7);
    const std::vector<std::string> calls = TakeTexts();
    const auto draw = std::find(calls.begin(), calls.end(), "DrawVertices(primitive=13, start=0, count=4)");
    ASSERT_NE(draw, calls.end());
    const std::vector<std::string> before_draw(calls.begin(), draw);
    for (const std::string& set : {std::string("SetZEnable(enable=0)"), std::string("SetCullMode(mode=0)"),
                                   kIdentityModelview}) {
      EXPECT_NE(std::find(before_draw.begin(), before_draw.end(), set), before_draw.end()) << set;
    }
    EXPECT_EQ(Switches(), before);
    EXPECT_EQ(Modelview(), caller);
  }
}

// The layer passes (steps 3 and 8) draw with culling off, whatever the
// caller left (the mesh batch turns it on after each sprite mesh, and the
// pixel projection's flip winds the layer quads clockwise), and give the
// caller its switch back.
TEST_F(FrameComposerTest, TheLayerPassesDrawWithCullingOffAndPutItBack) {
  for (uint32_t step : {3u, 8u}) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    glEnable(kGlCullFace);
    TakeTexts();
    RunComposerStep(step);
    std::vector<std::string> culls;
    for (const std::string& call : TakeTexts()) {
      if (call.rfind("SetCullMode(", 0) == 0) culls.push_back(call);
    }
    ASSERT_EQ(culls.size(), 2u) << "off for the walk, then on again";
    EXPECT_EQ(culls[0], "SetCullMode(mode=0)");
    EXPECT_NE(culls[1], "SetCullMode(mode=0)");
    EXPECT_EQ(glIsEnabled(kGlCullFace), 1u);

    glDisable(kGlCullFace);
    RunComposerStep(step);
    EXPECT_EQ(glIsEnabled(kGlCullFace), 0u) << "left off when it was off";
  }
}

}  // namespace
}  // namespace korvend::render::test
