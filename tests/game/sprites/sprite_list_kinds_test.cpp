// The record kinds with paths of their own: kind 0 replaying the element's
// compiled display lists (or drawing the classes that have none), and kind 4
// batches with the offscreen target around a run of large offscreen ones.

#include <algorithm>

#include "game/render/gl/gl_display_lists.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/sprites/image_constants_sprite_draw.h"
#include "game/sprites/sprite_list_draw.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "game/sprites/sprite_vertex_batch_draw.h"
#include "tests/game/sprites/sprite_draw_fixture.h"

namespace korvend::sprites::test {
namespace {

using render::ShaderOptionCall;
using render::ShaderOptionCallKind;

class SpriteDisplayListKindTest : public SpriteDrawFixture {
 protected:
  void SetUp() override {
    SpriteDrawFixture::SetUp();
    std::memset(lists_.as<uint8_t>(), 0, sizeof(SpriteElementRecord));
    SpriteElementRecord& lists = Lists();
    lists.list_count = 2;
    for (int32_t k = 1; k < kSpriteStatCount; ++k) {
      lists.opaque_counters[k] = k;
      lists.translucent_counters[k] = 10 * k;
    }
  }

  SpriteElementRecord& Lists() { return *lists_.as<SpriteElementRecord>(); }

  // A list whose body sets the depth function, which the recorder shows.
  static uint32_t CompileDepthFuncList(uint32_t func) {
    uint32_t name = render::glGenLists(1);
    render::glNewList(name, render::kGlCompile);
    render::glDepthFunc(func);
    render::glEndList();
    return name;
  }

  SpriteRecord& PrepareDisplayLists(int32_t i, uint32_t draw_bits) {
    SpriteRecord& record = Prepare(i, kSpriteKindDisplayLists, draw_bits);
    record.payload.display_list.display_lists = lists_.address();
    record.payload.display_list.instance.element = element_.address();
    return record;
  }

  static std::vector<std::string> DepthFuncCalls(const std::vector<std::string>& texts) {
    std::vector<std::string> calls;
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(calls), [](const std::string& text) {
      return text.starts_with("SetZFunc(func=7)") || text.starts_with("SetZFunc(func=3)");
    });
    return calls;
  }

  static std::vector<ShaderOptionCall> OptionBracket() {
    std::vector<ShaderOptionCall> calls;
    for (const ShaderOptionCall& call : render::GetShaderOptionCalls()) {
      if (call.kind != ShaderOptionCallKind::kReset && call.kind != ShaderOptionCallKind::kResetPrograms &&
          (call.index == 5 || call.index == 13)) {
        calls.push_back(call);
      }
    }
    return calls;
  }

  EmptyElement element_;
  GuestStackScratch lists_{sizeof(SpriteElementRecord)};
};

TEST_F(SpriteDisplayListKindTest, CompiledListsAreReplayedAndCounted) {
  Lists().opaque_lists[0] = CompileDepthFuncList(render::kGlAlways);
  Lists().translucent_lists[0] = CompileDepthFuncList(0x0203);  // GL_LEQUAL
  PrepareDisplayLists(0, 0x3);
  Link(0, {0});
  TakeTexts();
  DrawSpriteList(List(0), 0, 0x1F);
  EXPECT_EQ(DepthFuncCalls(TakeTexts()), (std::vector<std::string>{"SetZFunc(func=7)", "SetZFunc(func=3)"}));
  for (int32_t k = 1; k < kSpriteStatCount; ++k) {
    EXPECT_EQ(gSpriteQueueState->current_stats.counters[k].get(), static_cast<uint32_t>(11 * k)) << k;
  }
  EXPECT_TRUE(render::GetShaderOptionCalls().empty()) << "no class left to draw group by group";
}

TEST_F(SpriteDisplayListKindTest, MissingListFallsBackToGroupsInsideTheShaderOptionBracket) {
  Lists().opaque_lists[0] = CompileDepthFuncList(render::kGlAlways);
  Lists().translucent_lists[0] = CompileDepthFuncList(0x0203);  // right after the eight opaque names
  Lists().flags = kSpriteElementProgramRecord | kSpriteElementShaderOption5 | kSpriteElementLockedOption13;
  // Two sprites want list 1, never compiled; nine want a list past the eight.
  for (int32_t instance_word : {2, 9}) {
    SCOPED_TRACE(instance_word);
    SpriteResetDrawParams();
    render::ClearShaderOptionCalls();
    SpriteRecord& record = PrepareDisplayLists(0, 0x1);
    record.instance_word = instance_word;
    Link(0, {0});
    TakeTexts();
    DrawSpriteList(List(0), 4, 0x1F);
    EXPECT_TRUE(DepthFuncCalls(TakeTexts()).empty());
    EXPECT_EQ(OptionBracket(), (std::vector<ShaderOptionCall>{{ShaderOptionCallKind::kSet, 5, 1},
                                                              {ShaderOptionCallKind::kLock, 13, 2},
                                                              {ShaderOptionCallKind::kSet, 5, 0},
                                                              {ShaderOptionCallKind::kUnlock, 13, 0}}));
    EXPECT_EQ(gSpritePackageHeader->shader_name_override.get(), 0u);
    EXPECT_EQ(gSpriteQueueState->current_stats.counters[2].get(), 5u) << "the element's groups were walked";
    EXPECT_EQ(render::gShaderBindingState->locked[13], 0);
  }
}

TEST_F(SpriteDisplayListKindTest, OtherPassesDrawGroupsWithoutTheLists) {
  Lists().opaque_lists[0] = CompileDepthFuncList(render::kGlAlways);
  Lists().flags = kSpriteElementShaderOption5;
  PrepareDisplayLists(0, 0x1);
  Link(0, {0});
  TakeTexts();
  DrawSpriteList(List(0), 2, 0x1F);
  EXPECT_TRUE(DepthFuncCalls(TakeTexts()).empty());
  EXPECT_TRUE(OptionBracket().empty());
  EXPECT_EQ(gSpriteQueueState->current_stats.counters[2].get(), 5u);
}

class SpriteBatchKindTest : public SpriteDrawFixture {
 protected:
  void SetUp() override {
    SpriteDrawFixture::SetUp();
    sources_.as<be_u32>()[0] = kSpriteBatchOffscreenFlag;
    sources_.as<be_u32>()[1] = 0;
  }
  uint32_t OffscreenSource() const { return sources_.address(); }
  uint32_t PlainSource() const { return sources_.address() + 4; }

  // Kind-4 record i; its post hook notes the pushed target under 200 + i.
  static SpriteRecord& PrepareBatch(int32_t i, uint32_t source, int32_t count) {
    SpriteRecord& record = Prepare(i, kSpriteKindVertexBatch, 0x4);
    record.payload.batch.key = source;
    record.payload.batch.vertex_count = count;
    record.post_draw_hook = GuestAddressOf<&NoteDraw>();
    record.post_draw_arg = 200 + i;
    return record;
  }

  GuestStackScratch sources_{8};
};

TEST_F(SpriteBatchKindTest, OffscreenTargetOpensAtTheFirstLargeBatchAndClosesAfterTheRun) {
  const uint32_t target = screen_effects::GetRenderTargetEntry(kSpriteOffscreenTarget);
  struct Case {
    int32_t counts[3];
    uint32_t pushed_after[3];
  } cases[] = {
      {{400, 10, 10}, {target, target, 0}},
      {{10, 400, 10}, {0, target, 0}},
      {{10, 10, 300}, {0, 0, 0}},  // opened and closed by the last
      {{10, 299, 10}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.counts[0] << ", " << c.counts[1] << ", " << c.counts[2]);
    SpriteResetDrawParams();
    g_drawn.clear();
    recorder_.Clear();
    render::glDepthMask(0);
    render::glColorMask(1, 0, 1, 0);
    for (int32_t i = 0; i < 3; ++i) PrepareBatch(i, OffscreenSource(), c.counts[i]);
    Link(0, {0, 1, 2});
    DrawSpriteList(List(0), 5, 0x1F);
    ASSERT_EQ(g_drawn.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(g_drawn[i].pushed_target, c.pushed_after[i]) << i;
    const bool opened = std::max({c.counts[0], c.counts[1], c.counts[2]}) > kSpriteOffscreenMinCount;
    EXPECT_EQ(recorder_.Draws().size(), opened ? 1u : 0u) << "the layer merged back once";
    EXPECT_EQ(gSpriteQueueState->params.offscreen_active, 0);
    EXPECT_EQ(screen_effects::gPushedTarget->get(), 0u);
    // The offscreen set-up's masks are undone by its attribute pair.
    EXPECT_EQ(render::RenderState().tracked.depth_write_enabled, 0);
    EXPECT_EQ(render::RenderState().tracked.color_write_mask.get(), 0x5u);
  }
}

TEST_F(SpriteBatchKindTest, NeighboursArePassedOnlyWhenTheyAreBatches) {
  // A live batch: a run of one material sets up on its first command and
  // tears down after its last, so the post hooks see the run's state pushed.
  GuestStackScratch batch(sizeof(effects::SpriteBatchRecord));
  std::memset(batch.as<uint8_t>(), 0, sizeof(effects::SpriteBatchRecord));
  effects::gSpriteBatchStatics->live_record = batch.address();
  const int32_t depth = render::RenderState().attrib_stack_depth;
  PrepareNoting(0, 0x4);
  PrepareBatch(1, PlainSource(), 4);
  PrepareBatch(2, PlainSource(), 4);
  PrepareNoting(3, 0x4);
  PrepareBatch(4, PlainSource(), 4);
  Link(0, {0, 1, 2, 3, 4});
  DrawSpriteList(List(0), 6, 0x1F);
  effects::gSpriteBatchStatics->live_record = 0u;
  ASSERT_EQ(DrawnTags(), (std::vector<uint32_t>{0, 201, 202, 3, 204}));
  EXPECT_EQ(g_drawn[1].attrib_depth, depth + 1) << "1 passes 2 as its next: no tear-down";
  EXPECT_EQ(g_drawn[2].attrib_depth, depth) << "2 has 1 as its previous: no second set-up";
  EXPECT_EQ(g_drawn[4].attrib_depth, depth) << "4 has no batch neighbour";
  EXPECT_TRUE(recorder_.Draws().empty()) << "plain batches never draw offscreen";
  // Drawn: record 0, the post hooks of 1 and 2, record 3, the hook of 4. Only
  // the kind-5 records apply the light set, and their equal sets once; the
  // batches between them keep their own.
  EXPECT_EQ(PointFalloffs(), (std::vector<float>{0.0f, kNotApplied, kNotApplied, kNotApplied, kNotApplied}));
}

}  // namespace
}  // namespace korvend::sprites::test
