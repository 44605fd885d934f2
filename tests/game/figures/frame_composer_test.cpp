// The composer's passes around the screen effects, on the recorder: the
// scene drawn into render-target entry 0 from pass 2, the back buffer again
// in pass 6, pass 7's effect pass with its final copy in the 2D state, and
// the layer passes of passes 3 and 8 in the same state.

#include "game/figures/composer/frame_composer.h"
#include "game/figures/draw_pass_switches.h"

#include "game/draw/draw_item.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"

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

namespace korvend::figures::test {

using namespace render;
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
    ResetStageReferences();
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

// A layer item drawn with the depth test on would hide the scene's models
// behind it (step 3 comes before the scene) and fail against every later
// item at its depth, so a full-view backdrop on layer 0 would cover the
// whole screen. Each layer pass draws its bar in the 2D state and puts the
// switches back.
TEST_F(FrameComposerTest, LayerPassesDrawTheirItemsInTheTwoDimensionalStateAndPutTheSwitchesBack) {
  for (int32_t n = 0; n < draw::kDrawLayerCount; ++n) draw::ConstructDrawLayer(draw::DrawLayerAt(n));
  draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
  GuestStackScratch scratch(sizeof(draw::DrawLayerRecord));
  const GuestPtr<draw::DrawLayerRecord> record(scratch.address());
  struct Case {
    uint32_t step;
    uint32_t item_flags;
  };
  for (const Case c : {Case{3, draw::kDrawPassOne}, Case{8, 0u}}) {
    SCOPED_TRACE(c.step);
    draw::ResetDrawLayers();
    draw::InitDrawItem(GuestPtrTo(&record->item));
    record->item.flags = c.item_flags;
    record->item.scale[0] = 8.0f;
    record->item.scale[1] = 4.0f;
    record->kind = draw::kEntryBar;
    ASSERT_TRUE(draw::QueueDrawItemOnLayer(0, record));
    const std::array<uint32_t, std::size(kSwitches)> before = {1, 1, 1, 1, 0};
    for (size_t i = 0; i < before.size(); ++i) before[i] != 0 ? glEnable(kSwitches[i]) : glDisable(kSwitches[i]);
    TakeTexts();
    RunComposerStep(c.step);
    const std::vector<std::string> calls = TakeTexts();
    const auto draw = std::find_if(calls.begin(), calls.end(),
                                   [](const std::string& text) { return text.starts_with("DrawVertices("); });
    ASSERT_NE(draw, calls.end()) << "the bar drew";
    const std::vector<std::string> before_draw(calls.begin(), draw);
    for (const char* set : {"SetZEnable(enable=0)", "SetCullMode(mode=0)"}) {
      EXPECT_NE(std::find(before_draw.begin(), before_draw.end(), set), before_draw.end()) << set;
    }
    EXPECT_EQ(Switches(), before);
  }
}

}  // namespace
}  // namespace korvend::figures::test
