// Drawing the queued sprites pass by pass: the sub-passes of each pass and
// their render state, the records' hooks, matrices, light sets and bank
// modes, and the closing state.

#include "game/math/image_constants_math.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/sprites/image_constants_sprite_draw.h"
#include "game/sprites/sprite_batch_draw.h"
#include "game/sprites/sprite_list_draw.h"
#include "tests/game/sprites/sprite_draw_fixture.h"
#include "tests/support/log_recorder.h"

namespace korvend::sprites::test {
namespace {

// Bits of the tracked colour write mask: bit 3 is alpha and the three below it are colour, so 0x7
// | 0x8 gives kRgba.
constexpr uint32_t kRgb = 0x7;
constexpr uint32_t kRgba = 0xF;
constexpr uint32_t kAlphaOnly = 0x8;

// Functions rather than constants: each get() runs at the time of the check, and the render mode
// table can hold pointers to them.
float Half() { return math::kCentringFactor->get(); }
float BlendedDepth() { return kSpriteBlendedDepthThreshold->get(); }
float Blended() { return kSpriteBlendedThreshold->get(); }

using SpritePassDrawTest = SpriteDrawFixture;

TEST_F(SpritePassDrawTest, RenderModeIsOneTableOverPassAndSubPass) {
  struct Row {
    uint32_t pass, sub;
    bool blend, depth_test, depth_write;
    uint32_t mask;
    float (*threshold)();
  };
  // The sub-pass argument is a mask and not an index, so 0x16 stands for bits 0x2, 0x4 and 0x10
  // together. Passes 4 and 7 are also tried with 0x1F, where bits that choose different modes in
  // pass 0 are set at once and the pass alone decides.
  const Row rows[] = {
      {1, 0x2, true, false, false, kRgb, Blended},       {2, 0x8, true, false, false, kRgb, Blended},
      {2, 0x1, false, false, false, kRgba, Half},        {0, 0x2, true, true, false, kRgb, BlendedDepth},
      {3, 0x16, true, true, false, kRgb, BlendedDepth},  {0, 0x8, true, true, true, kRgb, Half},
      {3, 0x9, false, true, true, kRgba, Half},  // bit 1 wins over bit 8
      {4, 0x2, false, true, false, kAlphaOnly, Blended}, {4, 0x1F, false, true, false, kAlphaOnly, Blended},
      {5, 0x1, false, true, true, kRgb, Half},           {7, 0x1F, false, true, true, kRgb, Half},
      {9, 0x2, true, true, false, kRgb, BlendedDepth},  // past the table: as 0 and 3
      {200, 0x1, false, true, true, kRgba, Half},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "pass " << row.pass << " sub " << row.sub);
    // Nothing is reset between rows, so each call has to set the whole state itself. The third
    // row, for instance, must switch off the blending that the second one switched on.
    SetSpriteRenderMode(row.pass, row.sub);
    const render::GlTrackedRenderState& state = render::RenderState().tracked;
    EXPECT_EQ(state.blend_enabled != 0, row.blend);
    EXPECT_EQ(state.depth_test_enabled != 0, row.depth_test);
    EXPECT_EQ(state.depth_write_enabled != 0, row.depth_write);
    EXPECT_EQ(state.color_write_mask.get(), row.mask);
    // Component 0 carries the threshold and component 1 tells whether alpha is written: 0xF & 0x8
    // gives 1, 0x7 & 0x8 gives 0. The mask and this parameter have to change together.
    const be_f32* parameter = render::ProgramState().fragment_env_params[3];
    EXPECT_EQ(parameter[0].get(), row.threshold());
    EXPECT_EQ(parameter[1].get(), (row.mask & kAlphaOnly) != 0u ? 1.0f : 0.0f);
    EXPECT_EQ(parameter[2].get(), 0.0f);
    EXPECT_EQ(parameter[3].get(), 0.0f);
  }
}

TEST_F(SpritePassDrawTest, BlendedPassDrawsOpaqueAndTranslucentBitsInTheirSubPassesOnly) {
  PrepareNoting(0, 0x3);
  // List index is pass * 32 + bucket, here 2 * 32 + 5 = 69. The record carries bits 0x1 and 0x2,
  // so it is due once in the opaque sub-pass and once in the blended one.
  Link(2 * kSpriteBucketCount + 5, {0});
  DrawSpriteBatch(2);
  ASSERT_EQ(DrawnTags(), (std::vector<uint32_t>{0, 0}));  // never in sub-pass 8
  EXPECT_FALSE(g_drawn[0].blend);
  EXPECT_EQ(g_drawn[0].colour_mask, kRgba);
  EXPECT_TRUE(g_drawn[1].blend);
  EXPECT_EQ(g_drawn[1].colour_mask, kRgb);
  // Being drawn twice does not take the record off its list.
  EXPECT_EQ(Order(2 * kSpriteBucketCount + 5), std::vector<int32_t>{0});
}

// Depths 1, 3 and 5 sort to 2, 1, 0. Sub-pass 1 takes records 2 and 0, which have bit 0x1.
// Reversal gives 0, 1, 2, and record 0 goes because it has no other bit, while record 2 stays for
// its bit 0x2. Sub-pass 0x16 then draws 1 and 2, the nearer depth value first.
TEST_F(SpritePassDrawTest, PassZeroSortsDrawsOpaqueThenDropsOpaqueOnlyRecordsBeforeTheRest) {
  PrepareNoting(0, 0x1, 1.0f);
  PrepareNoting(1, 0x10, 3.0f);
  PrepareNoting(2, 0x3, 5.0f);
  Link(3, {0, 1, 2});
  // Counted before the draw, because the draw itself gives a node back to the pool.
  const int32_t nodes = NodesInUse();
  DrawSpriteBatch(0);
  // Sub-pass 1 by descending depth; the list reversed; 0 unlinked; 0x16 in order.
  ASSERT_EQ(DrawnTags(), (std::vector<uint32_t>{2, 0, 1, 2}));
  for (int32_t k : {0, 1}) {
    EXPECT_FALSE(g_drawn[k].blend) << k;
    EXPECT_TRUE(g_drawn[k].depth_write) << k;
    EXPECT_EQ(g_drawn[k].threshold, Half()) << k;
  }
  for (int32_t k : {2, 3}) {
    EXPECT_TRUE(g_drawn[k].blend) << k;
    EXPECT_FALSE(g_drawn[k].depth_write) << k;
    EXPECT_EQ(g_drawn[k].threshold, BlendedDepth()) << k;
  }
  EXPECT_EQ(Order(3), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(NodesInUse(), nodes - 1);
}

TEST_F(SpritePassDrawTest, DepthWrittenSubPassDrawsOnTheReversedList) {
  PrepareNoting(0, 0x8, 1.0f);
  PrepareNoting(1, 0x8, 2.0f);
  PrepareNoting(2, 0x8, 3.0f);
  // The linked order is neither sorted nor reversed. Reversing it alone would give 0, 2, 1, so the
  // expected 0, 1, 2 needs the sort as well.
  Link(kSpriteBucketCount + 1, {1, 2, 0});
  DrawSpriteBatch(1);
  // Sorted descending (2, 1, 0), then turned round.
  EXPECT_EQ(DrawnTags(), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(Order(kSpriteBucketCount + 1), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(SpritePassDrawTest, LatePassesDrawEveryBitOnceInListOrderWithDepthWrites) {
  // Unsorted and with a duplicate: a sort in either direction would move record 0 away from the
  // front, so list order can only come from leaving the list alone.
  const float depths[] = {3, 1, 4, 1, 5};
  for (int32_t i = 0; i < 5; ++i) PrepareNoting(i, 1u << i, depths[i]);
  // Bucket 31 is the last one of the pass, list 6 * 32 + 31 = 223, so the walk over buckets has to
  // reach its end.
  Link(6 * kSpriteBucketCount + 31, {0, 1, 2, 3, 4});
  DrawSpriteBatch(6);
  ASSERT_EQ(DrawnTags(), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
  for (const DrawnWith& drawn : g_drawn) {
    EXPECT_TRUE(drawn.depth_write) << drawn.tag;
    // Record 1 has bit 0x2, which blends in the earlier passes but must not do so here.
    EXPECT_FALSE(drawn.blend) << drawn.tag;
  }
}

TEST_F(SpritePassDrawTest, OffscreenPassSortsAscending) {
  PrepareNoting(0, 0x2, 5.0f);
  PrepareNoting(1, 0x2, 1.0f);
  // Its depth of 0 would put this record first in an ascending sort, so its absence from the drawn
  // tags comes from the bit test and not from its place.
  PrepareNoting(2, 0x1, 0.0f);  // not in pass 4's only sub-pass
  Link(4 * kSpriteBucketCount, {0, 1, 2});
  DrawSpriteBatch(4);
  ASSERT_EQ(DrawnTags(), (std::vector<uint32_t>{1, 0}));
  EXPECT_EQ(g_drawn[0].colour_mask, kAlphaOnly);
}

TEST_F(SpritePassDrawTest, BatchLeavesTheClosingStateAndClearsTheTargetFlagPerList) {
  // Depth test, depth writes and colour mask start at the opposite of the expected closing values,
  // so the checks below can pass only if the batch sets them, even with nothing to draw.
  render::glDisable(render::kGlDepthTest);
  render::glDepthMask(0);
  render::glColorMask(0, 0, 0, 0);
  *screen_effects::gRenderTargetFlag = 1;
  DrawSpriteBatch(5);  // every list empty
  EXPECT_EQ(screen_effects::gRenderTargetFlag->get(), 1u);
  const render::GlTrackedRenderState& state = render::RenderState().tracked;
  EXPECT_NE(state.depth_test_enabled, 0);
  EXPECT_NE(state.depth_write_enabled, 0);
  EXPECT_EQ(state.color_write_mask.get(), kRgb);
  EXPECT_EQ(state.alpha_test_enabled, 0);

  PrepareNoting(0, 0x4);
  // One filled list, 5 * 32 + 2 = 162, is enough for the flag to be cleared; with empty lists it
  // kept its 1.
  Link(5 * kSpriteBucketCount + 2, {0});
  DrawSpriteBatch(5);
  EXPECT_EQ(screen_effects::gRenderTargetFlag->get(), 0u);
  EXPECT_EQ(DrawnTags(), std::vector<uint32_t>{0});
}

TEST_F(SpritePassDrawTest, PassPastSevenIsRefusedAndLogged) {
  korvend::test::LogRecorder log;
  PrepareNoting(0, 0x1F);
  // The last list belongs to pass 7, bucket 31, and the record matches every sub-pass bit. A pass
  // number clamped to 7 instead of refused would therefore draw it.
  Link(kSpriteListCount - 1, {0});
  // Depth writes are switched on by the closing state of a batch, so finding them still off shows
  // that a refused pass returns before touching the render state.
  render::glDepthMask(0);
  DrawSpriteBatch(8);
  DrawSpriteBatch(0xFFFFFFFFu);
  EXPECT_TRUE(g_drawn.empty());
  EXPECT_EQ(render::RenderState().tracked.depth_write_enabled, 0);
  EXPECT_EQ(log.Texts("sprites", spdlog::level::warn),
            (std::vector<std::string>{"DrawSpriteBatch: pass 8 is outside 0..7",
                                      "DrawSpriteBatch: pass 4294967295 is outside 0..7"}));
}

TEST_F(SpritePassDrawTest, HooksAndMatrixBracketEachDrawnRecord) {
  SpriteRecord& record = PrepareNoting(0, 0x4);
  record.matrices[0][3] = 7.0f;  // transposed: the translation's x
  // The same noting function serves as both hooks, and its argument becomes the tag. The tags 100,
  // 0, 200 thus give the order of hook, draw and hook in one list.
  record.pre_draw_hook = GuestAddressOf<&NoteDraw>();
  record.pre_draw_arg = 100;
  record.post_draw_hook = GuestAddressOf<&NoteDraw>();
  record.post_draw_arg = 200;
  // Its bit 0x2 is outside the sub-pass mask 0x4, so tag 101 must not appear: the bit test comes
  // before the hook call.
  SpriteRecord& skipped = PrepareNoting(1, 0x2);
  skipped.pre_draw_hook = GuestAddressOf<&NoteDraw>();
  skipped.pre_draw_arg = 101;
  Link(0, {0, 1});
  // The list and the pass are separate arguments, so list 0 can be drawn with the rules of pass 5.
  DrawSpriteList(List(0), 5, 0x4);
  ASSERT_EQ(DrawnTags(), (std::vector<uint32_t>{100, 0, 200}));
  EXPECT_EQ(g_drawn[0].translation_x, 0.0f);
  EXPECT_EQ(g_drawn[1].translation_x, 7.0f);
  EXPECT_EQ(g_drawn[2].translation_x, 0.0f);  // popped before the post hook
}

TEST_F(SpritePassDrawTest, EqualContextsAndBankModesApplyOncePerRun) {
  const korvend::test::TestSlotBank bank;
  // Two runs of two. A falloff is expected at the first record of each run, draws 0 and 2, and
  // kNotApplied at the second, where the context equals the one before.
  const uint32_t contexts[] = {7, 7, 9, 9};
  const uint8_t banks[] = {0, 0, 1, 1};
  for (int32_t i = 0; i < 4; ++i) {
    SpriteRecord& record = PrepareNoting(i, 0x1);
    record.context = contexts[i];
    record.bank_mode = banks[i];
  }
  Link(0, {0, 1, 2, 3});
  DrawSpriteList(List(0), 5, 0x1F);
  // Light sets 7 and 9 name entry 0, which is no lit point light.
  EXPECT_EQ(PointFalloffs(), (std::vector<float>{0.0f, kNotApplied, 0.0f, kNotApplied}));
  // Bank mode 0 differs from the list's start value.
  EXPECT_EQ(bank->bound_slot, 1u) << "the run of mode 1 bound its slot last";
  // A new list starts over.
  g_drawn.clear();
  DrawSpriteList(List(0), 5, 0x1F);
  EXPECT_EQ(PointFalloffs(), (std::vector<float>{0.0f, kNotApplied, 0.0f, kNotApplied}));
}

TEST_F(SpritePassDrawTest, InstanceRowsLandInVertexParametersFromTwentyFour) {
  SpriteRecord& record = PrepareNoting(0, 0x1);
  record.instance_count = 2;
  for (int32_t m = 0; m < 2; ++m) {
    // Each element holds 100 * matrix + index, so its value tells where it came from. Matrix 1,
    // row 2, column 3 is 111 and belongs in parameter 24 + 3 + 2 = 29.
    for (int32_t k = 0; k < 16; ++k) record.matrices[m][k] = static_cast<float>(100 * m + k);
  }
  render::GlProgramState& programs = render::ProgramState();
  // A marker just past the two instances, which fill 24 to 29 with three rows each. The fourth
  // row, elements 12 to 15, is not sent, and sending it would shift the next matrix.
  FillVector(programs.vertex_env_params[30], -1.0f);
  Link(0, {0});
  DrawSpriteList(List(0), 6, 0x1F);
  for (int32_t m = 0; m < 2; ++m) {
    for (int32_t row = 0; row < 3; ++row) {
      for (int32_t c = 0; c < 4; ++c) {
        EXPECT_EQ(programs.vertex_env_params[24 + 3 * m + row][c].get(), static_cast<float>(100 * m + 4 * row + c))
            << "matrix " << m << " row " << row;
      }
    }
  }
  EXPECT_EQ(programs.vertex_env_params[30][0].get(), -1.0f);
}

TEST_F(SpritePassDrawTest, InstanceCountPastTheEightMatricesStopsAtParameterFortySeven) {
  SpriteRecord& record = PrepareNoting(0, 0x1);
  // One more than the record can hold. Eight matrices of three rows fill parameters 24 to 47, and
  // a ninth would begin at 48, where the marker stands.
  record.instance_count = 9;
  // Element 8 is the first of row 2, the last row sent, so matrix 7 shows up in parameter 24 + 21
  // + 2 = 47.
  for (int32_t m = 0; m < kSpriteRecordMatrixCount; ++m) record.matrices[m][8] = static_cast<float>(m);
  render::GlProgramState& programs = render::ProgramState();
  FillVector(programs.vertex_env_params[48], -1.0f);
  Link(0, {0});
  DrawSpriteList(List(0), 6, 0x1F);
  EXPECT_EQ(programs.vertex_env_params[24 + 3 * 7 + 2][0].get(), 7.0f) << "the eighth matrix";
  EXPECT_EQ(programs.vertex_env_params[48][0].get(), -1.0f) << "nothing read past the matrices";
}

TEST_F(SpritePassDrawTest, CallbackAndBatchRecordsWithoutAddressesDrawNothing) {
  Prepare(0, kSpriteKindCallback, 0x1);
  // The vertex count is not zero, so it is the absent address and not an empty batch that stops
  // the draw.
  Prepare(1, kSpriteKindVertexBatch, 0x1).payload.batch.vertex_count = 400;
  // An ordinary record behind the two shows that the walk goes on after records that draw nothing.
  PrepareNoting(2, 0x1);
  Link(0, {0, 1, 2});
  DrawSpriteList(List(0), 5, 0x1F);
  EXPECT_EQ(DrawnTags(), std::vector<uint32_t>{2});
  EXPECT_EQ(g_drawn[0].attrib_depth, render::RenderState().attrib_stack_depth.get()) << "no batch set-up";
  EXPECT_EQ(screen_effects::gPushedTarget->get(), 0u) << "no source, no offscreen flag";
}

TEST_F(SpritePassDrawTest, BlendWeightsGoToParameterFortyEightOnlyWithBlendBuffers) {
  EmptyElement element;
  render::GlProgramState& programs = render::ProgramState();
  for (const uint32_t blend_buffers : {0u, 0x1234u}) {
    SCOPED_TRACE(blend_buffers);
    FillVector(programs.vertex_env_params[48], -1.0f);
    // Each round reuses record 0 and list 0. The frame reset unlinks the first round's record,
    // which would otherwise be linked twice, and zeroes the current counters, so the count checked
    // at the end belongs to one round.
    SpriteResetDrawParams();
    SpriteRecord& record = Prepare(0, kSpriteKindElement, 0x1);
    record.payload.instance.element = element.address();
    record.payload.instance.blend_vertex_buffers = blend_buffers;
    record.blend_weight = 0.25f;
    Link(0, {0});
    DrawSpriteList(List(0), 1, 0x1);
    // Row 0 is the untouched marker, for a record without blend buffers. Row 1 is 1 - 0.25, then
    // 0.25, then two zeros.
    const float expected[2][4] = {{-1, -1, -1, -1}, {0.75f, 0.25f, 0, 0}};
    for (int32_t c = 0; c < 4; ++c) {
      EXPECT_EQ(programs.vertex_env_params[48][c].get(), expected[blend_buffers != 0u][c]) << c;
    }
    EXPECT_EQ(gSpriteQueueState->current_stats.counters[2].get(), 5u) << "the element was drawn";
  }
}

}  // namespace
}  // namespace korvend::sprites::test
