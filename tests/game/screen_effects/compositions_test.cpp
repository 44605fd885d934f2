// The compositions on the recorder: which entries each pass reads and
// writes, the taps' offsets pass by pass, the history slots, the programs'
// parameters and what is presented and restored.

#include <gtest/gtest.h>

#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/screen_effects/blur_chains.h"
#include "game/screen_effects/colour_effects.h"
#include "game/screen_effects/focus_composite.h"
#include "game/screen_effects/glow_composite.h"
#include "game/screen_effects/history_trail.h"
#include "game/screen_effects/image_constants_screen_effects.h"
#include "game/screen_effects/scene_filters.h"
#include "game/screen_effects/screen_effect_pack.h"
#include "game/screen_effects/texture_stage_coords.h"
#include "game/screen_effects/trail_grade.h"
#include "game/tasks/task_calls.h"
#include "tests/game/screen_effects/compositions_fixture.h"

namespace korvend::screen_effects::test {
namespace {

// Corner A's (s, t) of unit `unit`.
std::pair<float, float> CornerA(const RecordedPass& pass, int unit) {
  // An absent coordinate list yields (-99, -99), a point none of the expected corners takes, so a
  // unit that was never drawn fails the comparison instead of reading past the end.
  if (pass.coords[unit].size() < 2) return {-99.0f, -99.0f};
  return {pass.coords[unit][0], pass.coords[unit][1]};
}
// Corner A of a stage over an entry of width x height moved by (du, dv) texels.
std::pair<float, float> MovedCorner(float width, float height, float du, float dv) {
  // The expected corner goes through ComputeStageCoords itself, with unit scale, the centre as
  // anchor and 64 x 32 as the view. The tests therefore pin down which offsets a chain asks for,
  // not the conversion from texels to coordinates.
  TextureStage stage{};
  stage.scale_u = 1.0f;
  stage.scale_v = 1.0f;
  stage.anchor_u = 0.5f;
  stage.anchor_v = 0.5f;
  stage.offset_u = du;
  stage.offset_v = dv;
  const StageCoords c = ComputeStageCoords(stage, {width, height, 64, 32});
  return {c.s_a, c.t_a};
}

using BlurChainTest = CompositionsFixture;

// With a spread of 0 the four taps of the source, entry 3, must fall on one place, while the
// carry, entry 4, sits on unit 4. A single pass ends in the third argument, entry 17.
TEST_F(BlurChainTest, OnePassWithoutSpreadCombinesSourceAndCarryAtOnePlace) {
  EXPECT_EQ(BlurChainWithCarry(Entry(4), Entry(3), Entry(17), 1, 0.0f), Entry(17));
  const std::vector<Pass> passes = Passes();
  ASSERT_EQ(Targets(passes), (std::vector<int32_t>{17}));
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(passes[0].textures[t], TextureOf(3)) << t;
    EXPECT_EQ(CornerA(passes[0], t), CornerA(passes[0], 0)) << t;
  }
  EXPECT_EQ(passes[0].textures[4], TextureOf(4)) << "the carry";
  // The carry is sampled unmoved, so its corner A is exactly the texture's corner.
  EXPECT_EQ(CornerA(passes[0], 4), std::pair(0.0f, 0.0f));
}

// Pass 1 reads entry 3 and writes 5; pass 2 reads 5 and writes back over 3. The source is
// overwritten from two passes on, so a caller must go on with the returned entry. The carry, entry
// 17, stays on unit 4 and is not swapped.
TEST_F(BlurChainTest, TheCarryChainSwapsEntriesAndStepsByEachSourcesOwnSize) {
  EXPECT_EQ(BlurChainWithCarry(Entry(17), Entry(3), Entry(5), 2, 4.0f), Entry(3)) << "two passes end in the source";
  const std::vector<Pass> passes = Passes();
  ASSERT_EQ(Targets(passes), (std::vector<int32_t>{5, 3}));
  EXPECT_EQ(passes[1].textures[0], TextureOf(5));
  EXPECT_EQ(passes[1].textures[4], TextureOf(17));
  // step 2: entry 3 (30 x 14), then entry 5 (26 x 10), accumulating.
  const float f = kFxBlurFactorU->get();
  // The spread of 4 over 2 passes gives the step of 2. Each pass scales it by the size of the
  // entry it reads, 30 x 14 and then 26 x 10, and adds the result to the offset so far, so pass 2
  // is expected at du1 + du2 rather than at du2.
  const float du1 = 30 * 2.0f * f, dv1 = 14 * 2.0f * kFxBlurFactorV->get();
  const float du2 = 26 * 2.0f * f, dv2 = 10 * 2.0f * kFxBlurFactorV->get();
  // Were both offsets equal, a chain that exchanged u and v would still pass the checks below.
  ASSERT_NE(du1, dv1);
  const auto first = MovedCorner(30, 14, du1, dv1), second = MovedCorner(26, 10, du1 + du2, dv1 + dv2);
  EXPECT_FLOAT_EQ(CornerA(passes[0], 0).first, first.first);
  EXPECT_FLOAT_EQ(CornerA(passes[0], 0).second, first.second);
  EXPECT_FLOAT_EQ(CornerA(passes[1], 0).first, second.first);
  EXPECT_FLOAT_EQ(CornerA(passes[1], 0).second, second.second);
  // Only s is compared, so the zero given for dv has no bearing on the result.
  EXPECT_FLOAT_EQ(CornerA(passes[1], 2).first, MovedCorner(26, 10, -(du1 + du2), 0).first) << "tap 2 the other way";

  recorder_.Clear();
  // Zero passes return the third argument although nothing was drawn into it. The recorder is
  // cleared first so that the empty list speaks for this call alone.
  EXPECT_EQ(BlurChainWithCarry(Entry(17), Entry(3), Entry(5), 0, 4.0f), Entry(5));
  EXPECT_TRUE(Passes().empty());
}

// An even count ends in the first entry of the pair and an odd one in the second. Counts of zero
// or below draw nothing and return the first.
TEST_F(BlurChainTest, ThePairEndsByParityAndItsTapsMoveAFixedStepPerPass) {
  struct Case {
    int32_t passes;
    uint32_t result;
    std::vector<int32_t> targets;
  };
  const Case cases[] = {{4, 3, {6, 3, 6, 3}}, {3, 6, {6, 3, 6}}, {0, 3, {}}, {-2, 3, {}}};
  // The chain takes the guest address of two big-endian words, each an entry's address. They are
  // written once for all cases, so a chain that left them swapped after the three-pass case would
  // return entry 6 in the zero-pass case and fail.
  GuestStackScratch pair(8);
  pair.as<be_u32>()[0] = Entry(3);
  pair.as<be_u32>()[1] = Entry(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passes);
    recorder_.Clear();
    EXPECT_EQ(BlurChainPair(pair.address(), c.passes, 2.0f), Entry(c.result));
    const std::vector<Pass> passes = Passes();
    EXPECT_EQ(Targets(passes), c.targets);
    for (size_t k = 0; k < passes.size(); ++k) {
      // The distance grows evenly up to the full spread: four passes with spread 2 give 0.5, 1,
      // 1.5 and 2 texels. Unlike the carry chain's step, it is not scaled by the entry's size.
      // Dividing by the count is harmless for 0 and -2, since those cases record no pass and never
      // enter this loop.
      const float moved = static_cast<float>(k + 1) * 2.0f / static_cast<float>(c.passes);
      // Even passes read the pair's first entry and odd ones the second, the opposite of what they
      // write. Width and height follow the entry read, because the expected corner is a fraction
      // of that texture.
      const uint32_t read = k % 2 == 0 ? 3 : 6;
      const float w = read == 3 ? 30.0f : 24.0f, h = read == 3 ? 14.0f : 8.0f;
      EXPECT_EQ(passes[k].textures[0], TextureOf(read)) << k;
      // Tap 0 moves along both axes and tap 3 along negative v only, which is why s is checked for
      // one and t for the other.
      EXPECT_FLOAT_EQ(CornerA(passes[k], 0).first, MovedCorner(w, h, moved, moved).first) << k;
      EXPECT_FLOAT_EQ(CornerA(passes[k], 3).second, MovedCorner(w, h, 0, -moved).second) << k;
    }
  }
  // Environment parameters outlive the draws, so one look after the loop is enough; the value does
  // not depend on the pass count.
  const be_f32* colour = render::ProgramState().fragment_env_params[1];
  EXPECT_EQ((std::vector<float>{colour[0], colour[1], colour[2], colour[3]}), (std::vector<float>{1, 1, 1, 0.5f}));
}

// Destroying the tasks leaves the work area at address 0, and both chains must manage without it.
// The recorder is cleared after MakeTargets, so only the chains' own passes are listed: 17 from
// the carry chain, then 5 and 4 from the pair.
TEST_F(BlurChainTest, WithoutTaskTwentySixBothChainsStillDraw) {
  tasks::DestroyAllTasks();
  ASSERT_EQ(ScreenEffectWorkArea(), 0u);
  MakeTargets();
  recorder_.Clear();
  GuestStackScratch pair(8);
  pair.as<be_u32>()[0] = Entry(4);
  pair.as<be_u32>()[1] = Entry(5);
  EXPECT_EQ(BlurChainWithCarry(Entry(4), Entry(3), Entry(17), 1, 0.0f), Entry(17));
  EXPECT_EQ(BlurChainPair(pair.address(), 2, 1.0f), Entry(4));
  EXPECT_EQ(Targets(Passes()), (std::vector<int32_t>{17, 5, 4}));
}

using GlowTest = CompositionsFixture;

// The count in params[5] is clamped to the range 0 to 20: -3 acts as 0 and 25 as 20. At 0 the
// three filter passes still run and the effect still reports itself presented, but entry 0 is not
// drawn to.
TEST_F(GlowTest, PassCountsAreHeldToTwentyAndWithoutPassesNothingReachesTheFrame) {
  struct Case {
    int32_t passes;
    size_t chain;  // passes of the main chain
  };
  for (Case c : {Case{0, 0}, Case{-3, 0}, Case{25, 20}, Case{20, 20}, Case{3, 3}}) {
    SCOPED_TRACE(c.passes);
    recorder_.Clear();
    // This word carries kPresentedFlag. Clearing it each round keeps an earlier round's flag from
    // satisfying the check below.
    Work().flags = 0;
    DrawGlowComposite(WorkAddress(), MakeEntry(10, [&](ScreenEffectRequest& r) { r.params[5] = c.passes; }));
    // The filters write 4, 3 and 17, then the main chain alternates between 5 and 4. Three passes
    // therefore give 4, 3, 17, 5, 4, 5 and finally 0.
    std::vector<int32_t> expected = {4, 3, 17};
    for (size_t k = 0; k < c.chain; ++k) expected.push_back(k % 2 == 0 ? 5 : 4);
    if (c.chain > 0) expected.push_back(0);  // the frame, the view's size
    EXPECT_EQ(Targets(Passes()), expected);
    EXPECT_TRUE(Presented());
  }
}

TEST_F(GlowTest, TheFramePassAddsTheSourceAndTheLastBlurAndTheTintReachesTheFilters) {
  DrawGlowComposite(WorkAddress(), MakeEntry(10, [](ScreenEffectRequest& r) {
                      SetFloat(r, 0, 2.0f);
                      SetFloat(r, 2, 0.25f);
                      r.params[5] = 3;
                    }));
  const std::vector<Pass> passes = Passes();
  // Three filters, three chain passes and the frame pass. The indices used below, 3 for the
  // chain's first pass and 6 for the frame, rest on this count.
  ASSERT_EQ(passes.size(), 7u);
  EXPECT_EQ(passes[0].textures[0], TextureOf(0)) << "the filters read the source";
  EXPECT_EQ(passes[3].textures[4], TextureOf(17)) << "the main chain's carry";
  EXPECT_EQ(passes[6].textures[0], TextureOf(0));
  EXPECT_EQ(passes[6].textures[1], TextureOf(5)) << "three passes end in entry 5";
  const be_f32* tint = render::ProgramState().fragment_env_params[1];
  // Param 0 appears as 2 in the first and third components, and the second is 2 x 0.25 = 0.5,
  // param 0 times param 2. The fourth stays 1.
  EXPECT_EQ((std::vector<float>{tint[0], tint[1], tint[2], tint[3]}), (std::vector<float>{2, 0.5f, 2, 1}));
}

TEST_F(GlowTest, TheBlendFactorsComeBackAndOnlyExtraZeroCopiesTheFrameIntoEntryZero) {
  // Indexed by `extra`. Only the difference between the two runs is compared at the end, so
  // resolves common to both do not matter.
  size_t resolves[2] = {};
  for (uint32_t extra : {0u, 1u}) {
    SCOPED_TRACE(extra);
    // The destination factor differs from OpenGL's initial zero, so an effect that merely reset
    // blending to the defaults would be caught.
    render::glBlendFunc(render::kGlOne, render::kGlOneMinusSrcAlpha);
    recorder_.Clear();
    Work().flags = 0;
    const uint32_t entry = MakeEntry(10, [&](ScreenEffectRequest& r) { r.extra = extra; });
    // Taken before the draw to show that each projection matrix the effect pushes is popped again.
    const uint32_t matrix_depth = render::DeviceState().matrix_stacks[render::kGlProjectionStack].depth;
    DrawGlowComposite(WorkAddress(), entry);
    EXPECT_TRUE(Presented());
    EXPECT_EQ(render::DeviceState().matrix_stacks[render::kGlProjectionStack].depth, matrix_depth);
    // glGetIntegerv writes its answers to guest memory, here two big-endian words side by side.
    GuestStackScratch words(8);
    render::glGetIntegerv(render::kGlBlendSrc, GuestPtr<be_i32>(words.address()));
    render::glGetIntegerv(render::kGlBlendDst, GuestPtr<be_i32>(words.address() + 4));
    EXPECT_EQ(words.as<be_i32>()[0], static_cast<int32_t>(render::kGlOne));
    EXPECT_EQ(words.as<be_i32>()[1], static_cast<int32_t>(render::kGlOneMinusSrcAlpha));
    for (const std::string& text : recorder_.Texts()) resolves[extra] += text.starts_with("Resolve") ? 1 : 0;
  }
  EXPECT_EQ(resolves[0], resolves[1] + 1) << "with extra 0 the frame also goes into entry 0";
}

using FocusTest = CompositionsFixture;

// Entries 3 and 4 receive the copies. Four passes over the pair 3 and 6, then four over 4 and 5,
// end back in 3 and 4 because the count is even, and the last pass writes entry 0: 2 + 4 + 4 + 1 =
// 11 passes.
TEST_F(FocusTest, BlursTwoCopiesAndReadsTheLookupRowOfThePassParity) {
  const uint32_t entry = MakeEntry(5);
  for (int32_t pass : {2, 3, 4}) {
    SCOPED_TRACE(pass);
    recorder_.Clear();
    Work().flags = 0;
    tasks::TaskState().pass_index = pass;
    ComposeDepthBlurPass(WorkAddress(), entry);
    const std::vector<Pass> passes = Passes();
    EXPECT_EQ(Targets(passes), (std::vector<int32_t>{3, 4, 6, 3, 6, 3, 5, 4, 5, 4, 0}));
    ASSERT_EQ(passes.size(), 11u);
    const Pass& last = passes.back();
    // The order is that of units 0 to 4: both blurred copies, entry 1, the lookup row and the
    // source. An even pass_index picks row 18 and an odd one row 19.
    const uint32_t expected[5] = {TextureOf(3), TextureOf(4), TextureOf(1), TextureOf(pass % 2 == 0 ? 18 : 19),
                                  TextureOf(0)};
    for (int t = 0; t < 5; ++t) EXPECT_EQ(last.textures[t], expected[t]) << t;
    EXPECT_TRUE(Presented());
  }
}

using SceneFilterTest = CompositionsFixture;

TEST_F(SceneFilterTest, TheFourTapsMeetAtZeroMirrorForANegativeDistanceAndDrawWithoutAProgram) {
  // Draws the filter once and returns six numbers, the (s, t) distance of taps 1 to 3 from tap 0,
  // so the cases below can be compared as plain lists.
  const auto Offsets = [this](float s, bool drop_program) {
    recorder_.Clear();
    const uint32_t entry = MakeEntry(13, [&](ScreenEffectRequest& r) { SetFloat(r, 0, s); });
    // The program is removed from the finished entry, just before the draw that would use it.
    if (drop_program) GuestRecord<ScreenEffectEntry>(entry)->fragment_programs[0] = 0;
    Work().flags = 0;
    DrawFourTapFilter(WorkAddress(), entry);
    EXPECT_TRUE(Presented());
    const std::vector<Pass> passes = Passes();
    EXPECT_EQ(Targets(passes), (std::vector<int32_t>{0}));
    std::vector<float> offsets;
    // Leaving with an empty list avoids indexing a missing pass; the size assertions on `out` and
    // `back` then stop the test.
    if (passes.size() != 1) return offsets;
    for (int t = 1; t < 4; ++t) {
      EXPECT_EQ(passes[0].textures[t], TextureOf(0));
      offsets.push_back(CornerA(passes[0], t).first - CornerA(passes[0], 0).first);
      offsets.push_back(CornerA(passes[0], t).second - CornerA(passes[0], 0).second);
    }
    return offsets;
  };
  EXPECT_EQ(Offsets(0.0f, false), std::vector<float>(6, 0.0f)) << "one texel";
  const std::vector<float> out = Offsets(4.0f, false), back = Offsets(-4.0f, false);
  ASSERT_EQ(out.size(), 6u);
  ASSERT_EQ(back.size(), 6u);
  for (size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(back[i], -out[i]) << i;
  // Half of 4 is 2 texels, and 2 / 32 = 0.0625 in t, negative because the tap lies above tap 0.
  EXPECT_FLOAT_EQ(out[1], -2.0f / 32.0f) << "tap 1 half the distance up, in texels of 32";
  EXPECT_EQ(Offsets(4.0f, true), out) << "a zero program still draws";
}

// The expected vectors come from BuildColorMatrixParams, fed with what the request should yield:
// param 2 as its third argument and param 4 as the middle tint component. What is tested is the
// hand-over into environment parameters 0 to 7, not the arithmetic.
TEST_F(SceneFilterTest, TheColourMatrixSendsItsEightVectorsAndDrawsOneStage) {
  DrawColorMatrixPass(WorkAddress(), MakeEntry(28, [](ScreenEffectRequest& r) {
                        SetFloat(r, 2, 0.25f);
                        SetFloat(r, 4, 0.5f);
                      }));
  EXPECT_TRUE(Presented());
  const std::vector<Pass> passes = Passes();
  ASSERT_EQ(Targets(passes), (std::vector<int32_t>{0}));
  // No coordinates on unit 1 means that only stage 0 was drawn.
  EXPECT_TRUE(passes[0].coords[1].empty());
  float v[8][4];
  const float tint[3] = {1.0f, 0.5f, 1.0f};
  BuildColorMatrixParams(0.0f, 0.0f, 0.25f, tint, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  for (int i = 0; i < 8; ++i) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(render::ProgramState().fragment_env_params[i][c].get(), v[i][c]) << i;
  }
}

// The tests here change globals that outlive a single test, and lend the pack guest memory owned
// by the fixture.
class TrailTest : public CompositionsFixture {
 protected:
  // The pack may still point into list_ and pattern_, so it is emptied while those members exist.
  // Step and inset return to 0.02 for the tests that follow.
  void TearDown() override {
    *gTrailStep = be_f32{0.02f};
    *gTrailInset = be_f32{0.02f};
    *gScreenEffectPack = ScreenEffectPack{};
    CompositionsFixture::TearDown();
  }
  // A pack list of fourteen 8 x 8 pattern records on entry 13's texture.
  void FakePack() {
    // One record serves all fourteen list places. Giving it entry 13's texture name lets a test
    // recognise the pattern on a unit through TextureOf(13).
    draw::PackTexture& record = *pattern_.as<draw::PackTexture>();
    record = draw::PackTexture{};
    record.width = 8;
    record.height = 8;
    record.name = EntryRecord(13).texture_name;
    record.target = kRenderTargetTextureTarget;
    // Word 0 is the count, words 1 to 14 are record addresses and word 15 is a closing zero. The
    // pack's pointer goes to word 1, four bytes in, so the count lies directly in front of the
    // list.
    be_u32* words = list_.as<be_u32>();
    words[0] = 14;
    for (int i = 1; i <= 14; ++i) words[i] = pattern_.address();
    words[15] = 0;
    gScreenEffectPack->texture_list = list_.address() + 4;
    gScreenEffectPack->selected_texture = static_cast<int32_t>(kPackTextureIndex);
  }

  GuestStackScratch pattern_{sizeof(draw::PackTexture)};
  GuestStackScratch list_{16 * 4};
};

// Four slots, entries 7 to 10, take the copies in turn and the fifth draw wraps round to 7. The
// stored counter itself does not wrap: it reads 5 after five draws, and the slot is 7 plus the
// counter modulo 4.
TEST_F(TrailTest, TheHistoryTrailCopiesInRotationAndSpansTheBaseOrTheView) {
  std::vector<int32_t> copies;
  for (int i = 0; i < 5; ++i) {
    recorder_.Clear();
    Work().flags = 0;
    DrawHistoryTrail(WorkAddress(), MakeEntry(9));
    const std::vector<Pass> passes = Passes();
    ASSERT_EQ(passes.size(), 2u);
    copies.push_back(TargetOf(passes[0]));
    EXPECT_EQ(TargetOf(passes[1]), 0) << "the view's 64 x 32";
    EXPECT_TRUE(Presented());
    // Asked after the passes were collected. Once the effect has presented, the closing copy of
    // the source has to decline.
    EXPECT_FALSE(DrawScreenEffectSource(WorkAddress())) << "the final copy draws nothing";
  }
  EXPECT_EQ(copies, (std::vector<int32_t>{7, 8, 9, 10, 7}));
  EXPECT_EQ(uint32_t{Work().kind_state[9].words[1]}, 5u);

  recorder_.Clear();
  // With a base target set, the last quad goes there instead of to the view. The base is put back
  // to 0 straight after the draw, so it does not reach later draws.
  SetBaseRenderTarget(Entry(12));
  DrawHistoryTrail(WorkAddress(), MakeEntry(9));
  SetBaseRenderTarget(0);
  EXPECT_EQ(TargetOf(Passes().back()), 12) << "the base target's 62 x 30";
}

TEST_F(TrailTest, HistoryLayersShareOneRectangleAtStepZeroAndNoProgramLeavesNoneBound) {
  *gTrailStep = be_f32{0.0f};
  // Clearing kind 9's programs makes the trail draw without any, and the checks further down
  // require that none is left enabled or bound.
  Work().fragment_programs[9][0] = 0;
  Work().vertex_programs[9] = 0;
  DrawHistoryTrail(WorkAddress(), MakeEntry(9));
  const Pass quad = Passes().back();
  // Units 1 to 4 carry the history entries 7 to 10 in slot order. Without a step no layer is
  // inset, so their rectangles match each other and unit 0's.
  for (int unit = 1; unit <= 4; ++unit) {
    EXPECT_EQ(quad.coords[unit], quad.coords[1]) << unit;
    EXPECT_EQ(quad.textures[unit], TextureOf(6 + unit)) << unit;
  }
  EXPECT_EQ(quad.coords[1], quad.coords[0]);
  EXPECT_EQ(quad.textures[5], 0u) << "no pack: texture 0 on unit 5";
  EXPECT_EQ(render::RenderState().fragment_program_enabled, 0);
  EXPECT_EQ(render::ProgramState().bound_fragment_program, 0u);
  EXPECT_EQ(render::TextureState().active_unit, 0);

  recorder_.Clear();
  *gTrailStep = be_f32{0.125f};
  DrawHistoryTrail(WorkAddress(), MakeEntry(9));
  const Pass inset = Passes().back();
  // Unit 3 holds layer 2, so its corner moves in by 2 x 0.125 = 0.25 on both axes.
  EXPECT_FLOAT_EQ(inset.coords[3][0], 0.25f) << "layer 2, two steps in";
  EXPECT_FLOAT_EQ(inset.coords[3][1], 0.25f) << "its t with the vertex y: an entry's top row at t = 0";
}

TEST_F(TrailTest, TheTrailGradeCyclesItsHistoryGradesAndDrawsTheLinesLast) {
  // Starting at 6 puts the first copy into slot 6 modulo 4 = 2, which is entry 9; the following
  // draws go on to 10, 7 and 8.
  Work().kind_state[36].words[1] = 6;
  std::vector<int32_t> copies;
  for (int i = 0; i < 4; ++i) {
    recorder_.Clear();
    // Only the first round has a line, which is why the pass count is checked as a minimum.
    Work().line_count = i == 0 ? 1 : 0;
    DrawTrailGrade(WorkAddress(), MakeEntry(36));
    const std::vector<Pass> passes = Passes();
    ASSERT_GE(passes.size(), 3u);
    copies.push_back(TargetOf(passes[0]));
    EXPECT_EQ(TargetOf(passes[1]), 12) << "the trail quad";
    EXPECT_EQ(TargetOf(passes[2]), 13) << "the grading pass";
    // The grading pass reads entry 12, which the trail quad has just filled, so these two passes
    // cannot change places.
    EXPECT_EQ(passes[2].textures[0], TextureOf(12));
    EXPECT_TRUE(Presented());
    if (i == 0) {
      // Two vertices tell the line apart from the quads, and being the last draw it lies over the
      // graded image.
      EXPECT_EQ(recorder_.Draws().back().vertices.vertices.size(), 2u) << "one line, last";
    }
  }
  EXPECT_EQ(copies, (std::vector<int32_t>{9, 10, 7, 8})) << "from slot 2 on, advancing";
}

TEST_F(TrailTest, ThePatternItemNeedsThePackAndItsScaleFollowsTheGain) {
  *gTrailInset = be_f32{0.0f};
  DrawTrailGrade(WorkAddress(), MakeEntry(36, [](ScreenEffectRequest& r) { SetFloat(r, 0, 1.0f); }));
  const std::vector<Pass> without = Passes();
  // Pass 0 is the history copy and pass 1 the trail quad. With the inset at 0 its units 2 to 4
  // share unit 1's rectangle.
  const Pass& trail = without[1];
  for (int unit = 2; unit <= 4; ++unit) EXPECT_EQ(trail.coords[unit], trail.coords[1]) << unit;

  FakePack();
  // Each call draws afresh with the given gain in param 0 and returns only that draw's passes, so
  // the pattern item is the last of them.
  const auto PatternPass = [this](float gain) {
    recorder_.Clear();
    DrawTrailGrade(WorkAddress(), MakeEntry(36, [gain](ScreenEffectRequest& r) { SetFloat(r, 0, gain); }));
    return Passes();
  };
  const std::vector<Pass> full = PatternPass(1.0f);
  EXPECT_EQ(full.size(), without.size() + 1) << "the pattern item only with the pack";
  EXPECT_EQ(full.back().textures[0], TextureOf(13));
  EXPECT_EQ(full.back().textures[1], TextureOf(13)) << "the graded image as the second layer";
  EXPECT_FLOAT_EQ(full.back().width, 64.0f) << "gain 1 spans the view";
  const std::vector<Pass> none = PatternPass(0.0f);
  // The recorded width is the farthest x and not the extent: with scale 0 the corners collapse
  // onto the middle of the 64 wide view, giving 32.
  EXPECT_FLOAT_EQ(none.back().width, 32.0f) << "gain 0: scale 0, every corner at the centre";
}

TEST_F(TrailTest, WithoutTaskTwentySixTheTrailGradeStillGrades) {
  tasks::DestroyAllTasks();
  ASSERT_EQ(ScreenEffectWorkArea(), 0u);
  MakeTargets();
  // With no task to own one, the test supplies its own work area. Zeroing it sets the history
  // counter to 0, so the first copy must land in entry 7.
  const uint32_t work = xapi::XPhysicalAlloc(sizeof(ScreenEffectWork), 0, 0, 0x20000404);
  std::memset(GuestRecord<uint8_t>(work), 0, sizeof(ScreenEffectWork));
  ScreenEffectWork& area = *GuestRecord<ScreenEffectWork>(work);
  // The source, the kind and the address of the kind's state are filled in by hand; the remaining
  // fields stay zero.
  area.source_target = Entry(kSceneTarget);
  ScreenEffectEntry& entry = area.active[0];
  entry.kind = 36;
  entry.state = GuestPtrTo(&area.kind_state[36]);
  recorder_.Clear();
  DrawTrailGrade(work, GuestPtrTo(&entry).address());
  const std::vector<int32_t> targets = Targets(Passes());
  EXPECT_TRUE((area.flags & kPresentedFlag) != 0);
  // Flags and targets are read before the block is freed, and the fatal assertion comes after it,
  // since a failing ASSERT returns at once and would leak the block.
  xapi::XPhysicalFree(work);
  ASSERT_GE(targets.size(), 3u);
  EXPECT_EQ((std::vector<int32_t>(targets.begin(), targets.begin() + 3)), (std::vector<int32_t>{7, 12, 13}));
}

}  // namespace
}  // namespace korvend::screen_effects::test
