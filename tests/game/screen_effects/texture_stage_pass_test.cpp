// The texture-stage set and the composite pass on the recorder: the set's
// reset, the stage coordinates by case, the environment lists, and what one
// pass draws, switches and restores.

#include "game/screen_effects/texture_stage_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/gl_render_state.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "game/screen_effects/texture_stage_coords.h"
#include "game/screen_effects/texture_stage_env.h"
#include "tests/game/screen_effects/screen_effects_fixture.h"

namespace korvend::screen_effects::test {
namespace {

// Follows a texture-stage set from its reset to the pixels it asks for. The plain tests call the
// reset, the coordinate mapping and the environment lists directly and compare their results by
// value. The fixture tests fill one set in guest memory, hand its address to a pass, then read
// back the recorded draws and calls and the GL layer's own state. The recording grows until it is
// cleared, so a test that checks a second pass by itself clears it in between.
TEST(TextureStageSetTest, ResetZeroesAllButTheColourAndEveryStagesDefaults) {
  LoadTitleImage();
  GuestThreadContext thread;
  GuestStackScratch scratch(sizeof(TextureStageSet));
  // The reset must run over garbage: a word it missed would read 0xA5A5A5A5, where fresh memory
  // might hold a zero by luck.
  std::memset(scratch.as<uint8_t>(), 0xA5, sizeof(TextureStageSet));
  InitTextureStageSet(scratch.address());
  const TextureStageSet& set = *scratch.as<TextureStageSet>();
  EXPECT_EQ(set.stage_count, 0);
  EXPECT_EQ(set.color, 0xFFFFFFFFu);
  // The braces turn each guest field into a host integer. env_mode is signed, so it goes through
  // int32_t and a function-style cast; braces alone would reject the signed to unsigned narrowing.
  for (uint32_t word : {uint32_t{set.flags}, uint32_t(int32_t{set.env_mode}), uint32_t{set.vertex_program},
                        uint32_t{set.fragment_program}, uint32_t{set.vertex_params}, uint32_t{set.fragment_params}}) {
    EXPECT_EQ(word, 0u);
  }
  EXPECT_EQ(set.blend_alpha, 0.0f);
  for (const TextureStage& stage : set.stages) {
    EXPECT_EQ(stage.source, 0u);
    EXPECT_EQ(stage.scale_u, kDefaultScale->get());
    EXPECT_EQ(stage.scale_v, kDefaultScale->get());
    EXPECT_EQ(stage.offset_u, 0.0f);
    EXPECT_EQ(stage.offset_v, 0.0f);
    EXPECT_EQ(stage.anchor_u, kDefaultAnchor->get());
    EXPECT_EQ(stage.anchor_v, kDefaultAnchor->get());
    EXPECT_EQ(stage.stage_tag, -1);
    EXPECT_EQ(stage.filter, 0x2601);
    EXPECT_EQ(stage.coord_mode, 0);
    EXPECT_EQ(stage.wrap, 0x812F);
    EXPECT_EQ(stage.use_rect, 0);
    for (const be_i32& edge : stage.rect) EXPECT_EQ(edge, 0);
  }
}

TEST(TextureStageCoordsTest, EachMappingGivesItsHandComputedCorners) {
  LoadTitleImage();
  GuestThreadContext thread;
  GuestStackScratch scratch(sizeof(TextureStageSet));
  InitTextureStageSet(scratch.address());
  // A copy, not a reference: the cases start from the reset's defaults, so each edit has to name
  // just the fields its mapping depends on.
  const TextureStage defaults = scratch.as<TextureStageSet>()->stages[0];
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*edit)(TextureStage&);
    // The first two numbers are the source's width and height, which divide s and t; the last two
    // are the view that the view mapping centres in.
    StageSize size;
    // In the order s_a, s_b, t_a, t_c. The letters are quad corners: A top left, B top right, C
    // bottom right. D needs no values of its own, as it shares s with A and t with C.
    StageCoords expected;
  };
  // In the offset case 4 texels over a width of 16 make 0.25, taken from both ends of s: 0 becomes
  // -0.25 and 1 becomes 0.75.
  const Case cases[] = {
      // Both zoom terms zero: the anchors change nothing.
      {"default", [](TextureStage& s) { s.anchor_u = 0.1f; }, {16, 8, 64, 32}, {0.0f, 1.0f, 0.0f, 1.0f}},
      {"offset in texels", [](TextureStage& s) { s.offset_u = 4.0f; }, {16, 8, 64, 32}, {-0.25f, 0.75f, 0.0f, 1.0f}},
      // dU = 12 x (1 / 2) over the far edge, not the width 8: 4 + 3 and 12 - 3.
      {"rectangle zoomed about its centre",
       [](TextureStage& s) {
         s.use_rect = 1;
         s.rect[0] = 4;
         s.rect[1] = 2;
         s.rect[2] = 12;
         s.rect[3] = 6;
         // Only u is zoomed, so v keeps the edges 2 and 6 over 8. A zoom taken from the width 8
         // would give 6/16 and 10/16, so this case tells the two formulas apart.
         s.scale_u = 2.0f;
       },
       {16, 8, 64, 32},
       {7.0f / 16, 9.0f / 16, 2.0f / 8, 6.0f / 8}},
      // u: -1/2 x (4 - 8 x 2) = 6 and 16 + (64 - (4 + 8 x 2)) / 2 = 38;
      // v: 8 - (-1/2 x (2 - 4 x 2)) = 5 and 8 - (8 + (32 - (2 + 4 x 2)) / 2) = -11.
      {"view mapped",
       [](TextureStage& s) {
         // The results leave the range 0 to 1 (38/16 is 2.375, -11/8 is -1.375): the mapping does
         // not clamp them.
         s.coord_mode = 1;
         s.scale_u = 2.0f;
         s.scale_v = 2.0f;
         s.offset_u = 4.0f;
         s.offset_v = 2.0f;
       },
       {16, 8, 64, 32},
       {6.0f / 16, 38.0f / 16, 5.0f / 8, -11.0f / 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextureStage stage = defaults;
    c.edit(stage);
    const StageCoords got = ComputeStageCoords(stage, c.size);
    EXPECT_FLOAT_EQ(got.s_a, c.expected.s_a);
    EXPECT_FLOAT_EQ(got.s_b, c.expected.s_b);
    EXPECT_FLOAT_EQ(got.t_a, c.expected.t_a);
    EXPECT_FLOAT_EQ(got.t_c, c.expected.t_c);
  }
}

TEST(TextureStageEnvTest, EachModeAndStageHasItsListAndModesFromFourNone) {
  constexpr uint32_t kMode = 0x2200, kRgb = 0x8571, kAlpha = 0x8572, kS0 = 0x8580, kS1 = 0x8581, kS0a = 0x8588,
                     kS1a = 0x8589, kO0 = 0x8590, kO1 = 0x8591, kO0a = 0x8598, kO1a = 0x8599;
  constexpr int kUnit = kEnvUnitValue;
  // The list for every stage tried in mode 3, and for stage 3 of mode 2; stage 0 of mode 2 has a
  // shorter one. It sets kMode twice, and the comparison covers order and repeats.
  const std::vector<EnvCall> mode3 = {{kMode, 0}, {kRgb, 4}, {kS0, 8}, {kS1, 2}, {kMode, 3}, {kS0a, 2}};
  struct Case {
    // Signed, as a mode below zero must also give an empty list.
    int32_t mode;
    int stage;
    std::vector<EnvCall> calls;
  };
  const Case cases[] = {
      {0, 0, {{kMode, 0}, {kRgb, 9}, {kS0, 1}, {kS1, 2}, {kAlpha, 3}, {kS0a, 1}}},
      {0, 2, {{kMode, 0}, {kRgb, 4}, {kS0, 1}, {kS1, 2}, {kAlpha, 4}, {kS0a, 1}, {kS1a, 2}}},
      {1, 0, {{kMode, 0}, {kRgb, 9}, {kS0, 1}, {kS1, 2}, {kMode, 0}, {kAlpha, 9}, {kS0a, 1}, {kS1a, 2}}},
      {1,
       1,
       {{kMode, 0},
        {kRgb, 5},
        {kS0, kUnit},
        {kS1, 2},
        {kO0, 6},
        {kO1, 7},
        {kMode, 0},
        {kAlpha, 5},
        {kS0a, kUnit},
        {kS1a, 2},
        {kO0a, 6},
        {kO1a, 7}}},
      {2, 0, {{kMode, 3}, {kS0, 8}, {kS0a, 2}}},
      {2, 3, mode3},
      {3, 0, mode3},
      {3, 1, mode3},
      {4, 0, {}},
      {5, 1, {}},
      {-1, 0, {}},
  };
  for (const Case& c : cases) {
    // std::span has no equality operator, so the calls are copied into a vector to compare them.
    std::span<const EnvCall> got = StageEnvironmentCalls(c.mode, c.stage);
    EXPECT_EQ(std::vector<EnvCall>(got.begin(), got.end()), c.calls) << "mode " << c.mode << " stage " << c.stage;
  }
}

// Runs whole passes with entry 3 as the source and entry 4 as the usual target. Their sizes differ
// from each other and from the 64 x 32 view, so the corners of a drawn quad show which one sized
// it.
class CompositePassTest : public ScreenEffectsFixture {
 protected:
  void SetUp() override {
    ScreenEffectsFixture::SetUp();
    MakeTarget(3, 16, 8);
    MakeTarget(4, 32, 16);
    // Has to precede the edits below, since the reset sets the stage count and every source back
    // to zero.
    InitTextureStageSet(set_.address());
    Set().stage_count = 1;
    Set().stages[0].source = Entry(3);
    // Normal and tangent as constants, so that every element of the draw's
    // declaration has a stream and the recorder decodes it whole.
    render::glNormal3f(0.0f, 0.0f, 1.0f);
    render::glVertexAttrib1sARB(6, 0);
    TakeTexts();
  }

  // Refers to the guest memory the pass reads, so an edit takes effect at the next pass.
  TextureStageSet& Set() { return *set_.as<TextureStageSet>(); }

  // The last draw's values of the attribute with `usage` (0 position, 5 the
  // texture coordinates) and usage index.
  std::vector<float> DrawnValues(uint32_t usage, uint32_t index = 0) {
    // The values come flat, vertex after vertex: three floats each for a position, two for
    // coordinates. An empty result means no such attribute or no draw at all, so check Draws() too
    // where that matters.
    const std::vector<d3d::RecordedDraw> draws = recorder_.Draws();
    if (draws.empty()) return {};
    for (const auto& attribute : draws.back().vertices.attributes) {
      if (attribute.element.usage == usage && attribute.element.usage_index == index) return attribute.values;
    }
    return {};
  }
  size_t Draws() const { return recorder_.Draws().size(); }
  bool Recorded(std::string_view prefix) {
    for (const std::string& text : recorder_.Texts()) {
      if (text.starts_with(prefix)) return true;
    }
    return false;
  }
  // The last recorded call starting with prefix before the last draw.
  std::string LastBeforeDraw(std::string_view prefix) {
    // Stopping at the last draw's call index matters because the pass restores state after
    // drawing; a search of the whole recording could find the restored value instead. Later
    // matches replace earlier ones, and no match gives an empty string.
    const std::vector<d3d::RecordedCall> calls = recorder_.Calls();
    const std::vector<d3d::RecordedDraw> draws = recorder_.Draws();
    if (draws.empty()) return {};
    std::string found;
    for (size_t i = 0; i < draws.back().call_index; ++i) {
      if (calls[i].text.starts_with(prefix)) found = calls[i].text;
    }
    return found;
  }

  GuestStackScratch set_{sizeof(TextureStageSet)};
};

TEST_F(CompositePassTest, OneStageDrawsTheTargetsQuadAtoDtoCtoBAndClearsUnlessKept) {
  const std::array<int32_t, 4> back = Viewport();
  RenderTargetCompositePass(Entry(4), set_.address());
  EXPECT_TRUE(Recorded("Clear(")) << "cleared without flag 0x1";
  ASSERT_EQ(Draws(), 1u);
  // Corners as x, y, z: A (0, 0), D (0, 16), C (32, 16), B (32, 0). The coordinates below follow
  // the same order.
  EXPECT_EQ(DrawnValues(0), (std::vector<float>{0, 0, 0, 0, 16, 0, 32, 16, 0, 32, 0, 0}));
  EXPECT_EQ(DrawnValues(5), (std::vector<float>{0, 0, 0, 1, 1, 1, 1, 0}));
  EXPECT_EQ(BoundFramebuffer(), 0u) << "left on the back buffer";
  EXPECT_EQ(Viewport(), back);

  // Without this the first pass's clear would still be found below.
  recorder_.Clear();
  Set().flags = kStageSetKeepContents;
  RenderTargetCompositePass(Entry(4), set_.address());
  EXPECT_FALSE(Recorded("Clear("));
  EXPECT_EQ(Draws(), 1u);
}

TEST_F(CompositePassTest, WithoutATargetTheBaseOrTheDisplaySizesTheQuad) {
  RenderTargetCompositePass(0, set_.address());
  // The set lacks the keep flag here too, so a clear needs a target as well as the missing flag.
  EXPECT_FALSE(Recorded("Clear("));
  EXPECT_EQ(DrawnValues(0), (std::vector<float>{0, 0, 0, 0, 32, 0, 64, 32, 0, 64, 0, 0})) << "the view, 64 x 32";
  recorder_.Clear();
  SetBaseRenderTarget(Entry(4));
  RenderTargetCompositePass(0, set_.address());
  EXPECT_EQ(DrawnValues(0), (std::vector<float>{0, 0, 0, 0, 16, 0, 32, 16, 0, 32, 0, 0})) << "the base, 32 x 16";
  EXPECT_EQ(BoundFramebuffer(), uint32_t{Object(4).framebuffer}) << "nothing unbound";
}

TEST_F(CompositePassTest, BlendChoicesByFlag) {
  struct Case {
    uint32_t flags;
    std::string blend;  // the device's blend state at the draw
  };
  // Source alpha and its inverse; one and one; constant alpha with one and
  // zero for alpha; source alpha and one; blending off.
  const Case cases[] = {
      {0x4 | 0x8, "SetBlendState(target=0, control=0x7060706)"}, {0x8, "SetBlendState(target=0, control=0x1010101)"},
      {0x10, "SetBlendState(target=0, control=0x10F0E)"},        {0x0, "SetBlendState(target=0, control=0x1060106)"},
      {0x2 | 0x8, "SetBlendState(target=0, control=0x10001)"},
  };
  // The flags interact: 0x4 changes what 0x8 selects, 0x2 turns blending off even beside 0x8, and
  // no flag at all still blends.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    recorder_.Clear();
    Set().flags = c.flags | kStageSetKeepContents;
    Set().blend_alpha = 0.25f;
    RenderTargetCompositePass(Entry(4), set_.address());
    EXPECT_EQ(LastBeforeDraw("SetBlendState("), c.blend);
  }
}

TEST_F(CompositePassTest, StageCountZeroDrawsTheColouredQuadAlone) {
  Set().stage_count = 0;
  Set().color = 0x80402010;
  RenderTargetCompositePass(Entry(4), set_.address());
  // Fatal on failure, since without a draw the check for absent coordinates would pass for the
  // wrong reason.
  ASSERT_EQ(Draws(), 1u);
  EXPECT_TRUE(DrawnValues(5).empty()) << "no coordinates";
  EXPECT_FALSE(Recorded("SetTexture(unit=0, texture=0x"));
}

TEST_F(CompositePassTest, TheRestoreLeavesBlendUnitsTexturesAndProgramsAsBefore) {
  // Differs from the one and one that flag 0x8 selects, so a missing restore would show in the
  // factors read back below.
  render::glBlendFunc(0x302, 0x303);
  Set().stage_count = 2;
  Set().stages[1].source = Entry(3);
  Set().flags = 0x8;
  RenderTargetCompositePass(Entry(4), set_.address());
  EXPECT_EQ(render::RenderState().tracked.blend_enabled, 0) << "the enable group popped";
  GuestStackScratch words(8);
  render::glGetIntegerv(render::kGlBlendSrc, GuestPtr<be_i32>(words.address()));
  render::glGetIntegerv(render::kGlBlendDst, GuestPtr<be_i32>(words.address() + 4));
  EXPECT_EQ(words.as<be_i32>()[0], 0x302);
  EXPECT_EQ(words.as<be_i32>()[1], 0x303);
  EXPECT_EQ(render::TextureState().active_unit, 0);
  for (int unit = 0; unit < 2; ++unit) EXPECT_EQ(render::TextureState().bound_by_unit[unit], 0u) << unit;
  EXPECT_EQ(render::ProgramState().bound_vertex_program, 0u);
  EXPECT_EQ(render::ProgramState().bound_fragment_program, 0u);
}

TEST_F(CompositePassTest, CallerErrorsAreBoundedSkippedAndLoggedOnce) {
  // Twenty parameters and no end: the first sixteen are loaded.
  GuestStackScratch vector(16);
  for (int i = 0; i < 4; ++i) vector.as<be_f32>()[i] = 7.0f;
  GuestStackScratch list(20 * sizeof(ProgramParamEntry));
  for (int i = 0; i < 20; ++i) {
    list.as<ProgramParamEntry>()[i].index = i;
    list.as<ProgramParamEntry>()[i].vector = vector.address();
  }
  // Cleared first so that register 15 holding 7 and register 16 holding 0 pin the limit at exactly
  // sixteen entries.
  for (int i = 0; i < 20; ++i) render::ProgramState().vertex_env_params[i][0] = 0.0f;
  Set().vertex_params = list.address();
  Set().stage_count = 40;
  // Bounded by the array's real size, although the count above claims 40. Stage 5 alone is left
  // without a source.
  for (int t = 1; t < kTextureStageCount; ++t) Set().stages[t].source = t == 5 ? 0u : Entry(3);
  korvend::test::LogRecorder log;
  RenderTargetCompositePass(Entry(4), set_.address());
  // The second pass repeats every error, so three warnings rather than six show that each is
  // logged once: the endless list, the stage count and the missing source.
  RenderTargetCompositePass(Entry(4), set_.address());
  EXPECT_EQ(Draws(), 2u);
  EXPECT_EQ(render::ProgramState().vertex_env_params[15][0], 7.0f);
  EXPECT_EQ(render::ProgramState().vertex_env_params[16][0], 0.0f);
  EXPECT_EQ(DrawnValues(5, 4).size(), 8u) << "stage 4 has coordinates";
  EXPECT_TRUE(DrawnValues(5, 5).empty()) << "stage 5 has no source";
  size_t warnings = 0;
  for (const korvend::test::LogLine& line : log.Lines()) warnings += line.level == spdlog::level::warn;
  EXPECT_EQ(warnings, 3u) << LoggedText(log);
}

TEST_F(CompositePassTest, CopyAndCompositeWithProgramsRunOneKeptUnblendedStage) {
  EXPECT_EQ(CopyRenderTargetEntry(Entry(4), Entry(3)), Entry(4));
  EXPECT_FALSE(Recorded("Clear("));
  // The same control word as the blending-off case with flag 0x2.
  EXPECT_EQ(LastBeforeDraw("SetBlendState("), "SetBlendState(target=0, control=0x10001)");
  EXPECT_EQ(DrawnValues(5), (std::vector<float>{0, 0, 0, 1, 1, 1, 1, 0}));
  recorder_.Clear();
  GuestStackScratch vector(16);
  for (int i = 0; i < 4; ++i) vector.as<be_f32>()[i] = 3.0f;
  GuestStackScratch list(2 * sizeof(ProgramParamEntry));
  list.as<ProgramParamEntry>()[0] = {be_i32{2}, be_u32{vector.address()}};
  // The list ends at this index; its vector is not needed and stays zero.
  list.as<ProgramParamEntry>()[1] = {be_i32{kParamListEnd}, be_u32{0}};
  EXPECT_EQ(CompositeWithPrograms(Entry(4), Entry(3), 0, 0, list.address(), 0), Entry(4));
  EXPECT_EQ(render::ProgramState().vertex_env_params[2][0], 3.0f) << "the list is walked without a program";
  EXPECT_EQ(Draws(), 1u);
}

}  // namespace
}  // namespace korvend::screen_effects::test
