// The layer walk, read from the Direct3D recorder and the render-target
// table: passes, layer order, the runs into the auxiliary targets with their
// capture, clears and restore, the colour mask, and bars and outlines.

#include "game/draw/asset_slots.h"
#include "game/draw/draw_layer_render.h"
#include "game/draw/draw_layer_shapes.h"
#include "game/draw/draw_layers.h"
#include "game/draw/image_constants_draw.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_layer_state.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/score/view_settings.h"
#include "game/render/gl/gl_framebuffer_state.h"
#include "game/render/gl/gl_texture_state.h"
#include "game/screen_effects/render_target_build.h"
#include "game/screen_effects/render_targets.h"
#include "game/render/gl/gl_immediate.h"
#include "tests/game/draw/draw_quad_fixture.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <fmt/format.h>

#include <string>

namespace korvend::draw::test {
namespace {

using screen_effects::gRenderTargets;

// Tests queue bars with Queue, walk the layers with RenderDrawLayers and read the outcome through
// Events, which turns the recorded device calls into a short list. Each bar's length serves as its
// name in that list.
class DrawLayerRenderTest : public render::test::GlDeviceFixture {
 protected:
  // The device fixture must come first, since the later steps make GL calls. Entry 0 is fetched
  // before the auxiliary entries so that its frame buffer is the first one made, which the test of
  // auxiliary runs relies on.
  void SetUp() override {
    GlDeviceFixture::SetUp();
    for (int n = 0; n < kDrawLayerCount; ++n) ConstructDrawLayer(DrawLayerAt(n));
    ConstructDrawLayerEntryPool(GuestPtrTo(gDrawLayerEntryPool.get()));
    // Zeroing the table drops the targets of the previous test, so the entries fetched below are
    // built again on this test's device.
    std::memset(reinterpret_cast<uint8_t*>(gRenderTargets.get()), 0, sizeof(screen_effects::RenderTargetTable));
    *screen_effects::gBaseTarget = 0;
    *screen_effects::gPushedTarget = 0;
    score::SetViewSize(64.0f, 32.0f);
    screen_effects::SetupRenderTargetShaders();
    base_ = screen_effects::GetRenderTargetEntry(0);
    screen_effects::SetBaseRenderTarget(base_);
    // Selector 1 draws into entry 12 and selector 2 into entry 13.
    gDrawAssetModule->aux_target_1 = screen_effects::GetRenderTargetEntry(12);
    gDrawAssetModule->aux_target_2 = screen_effects::GetRenderTargetEntry(13);
    record_ = GuestPtr<DrawLayerRecord>(GuestBlock(sizeof(DrawLayerRecord)));
    // Normal and tangent as constants, so that every element of the draws'
    // declarations has a stream and the recorder decodes them whole.
    render::glNormal3f(0.0f, 0.0f, 1.0f);
    render::glVertexAttrib1sARB(6, 0);
    TakeTexts();
  }

  // A bar `length` long on layer n: the length names it among the draws.
  void Queue(int32_t n, uint32_t kind, uint32_t selector, float length, uint32_t flags = 0) {
    // The one record is refilled on each call, so the tests count on a queued entry keeping its
    // own values.
    DrawItem& item = record_->item;
    InitDrawItem(GuestPtrTo(&item));
    item.target = selector;
    item.flags = flags;
    item.scale[0] = length;
    record_->kind = kind;
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(QueueDrawItemOnLayer(n, record_));
  }

  // "clear" for each colour clear and "bar <length>" for each draw, in order;
  // the copies of the frame into entry 0 and its redraws are counted apart.
  std::vector<std::string> Events() {
    std::vector<std::string> events;
    std::vector<d3d::RecordedDraw> draws = recorder_.Draws();
    std::vector<d3d::RecordedCall> calls = recorder_.Calls();
    const uint32_t scene = gRenderTargets->entries[0].texture_name;
    // Texture names count from 1 and the records from 0. Entry 0 must already have its texture, as
    // SetUp sees to, or the index would wrap.
    const uint32_t scene_handle = render::TextureState().records[scene - 1].texture;
    const std::string scene_texture = fmt::format("SetTexture(unit=0, texture={})", d3d::FormatArgument(scene_handle));
    bool scene_on_unit_0 = false;
    captures_ = restores_ = 0;
    size_t next_draw = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
      const std::string& text = calls[i].text;
      if (text.starts_with("Clear(")) events.push_back("clear");
      // The frame buffers' own resolves give no point.
      if (text.starts_with("Resolve(") && text.find("point (0, 0)") != std::string::npos) ++captures_;
      // The flag holds until another texture is set on unit 0, so each draw in between counts as a
      // redraw of the saved frame.
      if (text.starts_with("SetTexture(unit=0,")) scene_on_unit_0 = text == scene_texture;
      // Draws are stored in call order, so one index moving forward is enough to match each draw
      // to the call that made it.
      if (next_draw < draws.size() && draws[next_draw].call_index == i) {
        const d3d::DecodedDraw& draw = draws[next_draw++].vertices;
        if (scene_on_unit_0) {
          ++restores_;
          continue;
        }
        for (const auto& attribute : draw.attributes) {
          if (attribute.element.usage == 0 && attribute.values.size() >= 4) {
            // Positions take three floats per vertex, so value 3 is the x of the second vertex. A
            // bar starts at x = 0, which makes that x its length.
            events.push_back(fmt::format("bar {}", attribute.values[3]));
          }
        }
      }
    }
    // Emptying the recorder makes the next call report only what was drawn since, so a test can
    // walk the layers several times.
    recorder_.Clear();
    return events;
  }

  // Of the last Events().
  uint32_t Captures() const { return captures_; }
  // The counts are reset by each Events call, so they have to be read after it and before the next
  // one.
  uint32_t Restores() const { return restores_; }

  uint32_t captures_ = 0;
  uint32_t restores_ = 0;
  uint32_t base_ = 0;
  GuestPtr<DrawLayerRecord> record_;
};

TEST_F(DrawLayerRenderTest, AuxiliaryRunsCaptureOnceClearEachTargetOnceAndRestoreOnReturn) {
  struct Case {
    std::string name;
    std::vector<uint32_t> selectors;
    std::vector<std::string> events;
    uint32_t captures;
    uint32_t restores;
  };
  // In the first case, bar 2 leaves the base target: the frame is captured and target 1 cleared.
  // Bar 3 stays there, so nothing is cleared. Bar 4 clears target 2 without a new capture, as the
  // walk has not been back to the base. Bar 5 returns, and the frame is redrawn once. In "two
  // runs" the return ends the run, so target 1 is captured for and cleared again.
  const Case cases[] = {
      {"0, 1, 1, 2, 0", {0, 1, 1, 2, 0}, {"bar 1", "clear", "bar 2", "bar 3", "clear", "bar 4", "bar 5"}, 1, 1},
      {"ending on a target", {0, 2}, {"bar 1", "clear", "bar 2"}, 1, 0},
      {"selector 7 counts as 2", {2, 7}, {"clear", "bar 1", "bar 2"}, 1, 0},
      {"two runs", {1, 0, 1}, {"clear", "bar 1", "bar 2", "clear", "bar 3"}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A walk does not empty the layers, so without this reset the bars of the previous case would
    // be drawn again.
    ResetDrawLayers();
    for (size_t i = 0; i < c.selectors.size(); ++i) Queue(4, kEntryBar, c.selectors[i], static_cast<float>(i + 1));
    RenderDrawLayers(0);
    EXPECT_EQ(Events(), c.events);
    EXPECT_EQ(Captures(), c.captures);
    EXPECT_EQ(Restores(), c.restores);
    const uint32_t first_record = GuestPtrTo(&render::FramebufferState().records[0]).address();
    EXPECT_EQ(render::FramebufferState().bound_framebuffer, first_record)
        << "the base target's frame buffer (the first made) is bound again at the end";
    EXPECT_EQ(screen_effects::GetBaseRenderTarget(), base_);
  }
}

// Pass 0 takes entries without the flag, pass 1 those with it, and pass 2 both. Bar 1 is queued
// first but drawn last because it is on layer 18. Within layer 9, bars 3 and 4 keep the order in
// which they were queued.
TEST_F(DrawLayerRenderTest, PassesSelectEntriesByFlagAndLayersRunFromZeroToEighteen) {
  Queue(18, kEntryBar, 0, 1);
  Queue(0, kEntryBar, 0, 2, kDrawPassOne);
  Queue(9, kEntryBar, 0, 3);
  Queue(9, kEntryBar, 0, 4, kDrawPassOne);
  RenderDrawLayers(0);
  EXPECT_EQ(Events(), (std::vector<std::string>{"bar 3", "bar 1"}));
  RenderDrawLayers(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"bar 2", "bar 4"}));
  RenderDrawLayers(2);
  EXPECT_EQ(Events(), (std::vector<std::string>{"bar 2", "bar 3", "bar 4", "bar 1"}));
  RenderDrawLayers(2);
  EXPECT_EQ(Events().size(), 4u) << "the walk leaves the layers as they are";
}

// The walk handles an entry's selector before its kind, so an entry that draws nothing can still
// end a run. Bar 3 then finds the base target already restored.
TEST_F(DrawLayerRenderTest, ChainedEntryDrawsNothingButStillSwitchesTargets) {
  Queue(2, kEntryBar, 1, 1);
  Queue(2, kEntryChained, 0, 2);
  Queue(2, kEntryBar, 0, 3);
  RenderDrawLayers(0);
  EXPECT_EQ(Events(), (std::vector<std::string>{"clear", "bar 1", "bar 3"}));
  EXPECT_EQ(Captures(), 1u);
  EXPECT_EQ(Restores(), 1u) << "the chained entry's selector 0 brought the walk back";
}

TEST_F(DrawLayerRenderTest, AuxiliaryTargetGetsTheCallersProjectionAndTheColourMaskComesBack) {
  render::glMatrixMode(render::kGlProjection);
  render::glTranslatef(5, 6, 7);
  render::glMatrixMode(render::kGlModelview);
  render::glTranslatef(1, 2, 3);
  // An uneven mask and a moved modelview matrix, so that a walk that left the defaults behind
  // would be noticed.
  render::glColorMask(1, 0, 1, 0);
  GuestPtr<be_f32> before{GuestBlock(64)};
  GuestPtr<be_f32> after{GuestBlock(64)};
  render::glGetFloatv(render::kGlModelviewMatrix, before);
  Queue(0, kEntryBar, 1, 1);
  RenderDrawLayers(0);
  EXPECT_EQ(Events(), (std::vector<std::string>{"clear", "bar 1"}));
  render::glGetFloatv(render::kGlModelviewMatrix, after);
  EXPECT_EQ(Floats(after, 16), Floats(before, 16)) << "the walk pops the identity it drew with";
  const uint8_t* mask = render::RenderState().tracked.color_mask;
  EXPECT_EQ((std::vector<int>{mask[0], mask[1], mask[2], mask[3]}), (std::vector<int>{1, 0, 1, 0}));
}

// The capture is made when an entry selects an auxiliary target, not at the start of a walk, so
// empty layers cost none.
TEST_F(DrawLayerRenderTest, EmptyLayersDrawNothing) {
  RenderDrawLayers(2);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(Captures(), 0u);
}

// The two shapes are drawn directly here, without a layer, so their vertices can be compared as
// they reach the device.
TEST_F(DrawLayerRenderTest, BarAndOutlineVerticesAndTransparentShapes) {
  GuestPtr<DrawItem> item{GuestBlock(sizeof(DrawItem))};
  InitDrawItem(item);
  item->colour = 0x80FF0000;
  item->scale[0] = 10;
  item->scale[1] = 4;
  item->source[0] = 1;
  item->source[1] = 2;
  item->source[2] = 3;
  item->source[3] = 4;
  DrawBarItem(item);
  DrawFrameItem(item);
  std::vector<d3d::RecordedDraw> draws = recorder_.Draws();
  ASSERT_EQ(draws.size(), 2u);
  std::vector<float> bar, outline, colour;
  for (const auto& attribute : draws[0].vertices.attributes) {
    if (attribute.element.usage == 0) bar = attribute.values;
    if (attribute.element.usage == 10) colour = attribute.values;
  }
  for (const auto& attribute : draws[1].vertices.attributes) {
    if (attribute.element.usage == 0) outline = attribute.values;
  }
  // The bar runs from x = 0 to scale[0] and is centred on y = 0, so a height of 4 gives -2 and 2.
  EXPECT_EQ(bar, (std::vector<float>{0, -2, 0, 10, -2, 0, 10, 2, 0, 0, 2, 0}));
  // The outline takes source as two opposite corners, (1, 2) and (3, 4). Its fifth vertex repeats
  // the first, since a line strip does not close itself.
  EXPECT_EQ(outline, (std::vector<float>{1, 2, 0, 3, 2, 0, 3, 4, 0, 1, 4, 0, 1, 2, 0}));
  EXPECT_EQ(draws[1].vertices.primitive, 3u) << "a line strip";
  ASSERT_GE(colour.size(), 4u);
  // The colour is packed with alpha in the top byte: 0x80FF0000 is full red with an alpha of 128 /
  // 255.
  EXPECT_EQ((std::vector<float>(colour.begin(), colour.begin() + 4)), (std::vector<float>{1, 0, 0, 128.0f / 255.0f}));
  // The same scale[0] that gave the bar its length is the line width of the outline.
  EXPECT_EQ(float{render::RenderState().tracked.line_width}, 10.0f) << "+36 went to the float state setter";

  recorder_.Clear();
  // With an alpha of 0 both shapes return before making any device call, whatever the other colour
  // bytes hold.
  item->colour = 0x00FFFFFF;
  DrawBarItem(item);
  DrawFrameItem(item);
  EXPECT_TRUE(recorder_.Texts().empty());
}

TEST_F(DrawLayerRenderTest, AuxTargetSelectorIsClampedAndTheDestructorPutsTheLayerClassBack) {
  const uint32_t first = screen_effects::GetRenderTargetEntry(12), second = screen_effects::GetRenderTargetEntry(13);
  const std::pair<int32_t, uint32_t> cases[] = {{-5, first}, {0, first}, {1, first}, {2, second}, {7, second}};
  // Anything below 1 gives the first target and anything above 2 the second, so a stray selector
  // still yields a valid target.
  for (const auto& [n, target] : cases) EXPECT_EQ(GetAuxDrawTarget(n), target) << n;

  GuestPtr<DrawLayer> layer = DrawLayerAt(3);
  // Clearing the class table first proves that the destructor writes it. With 0 as its second
  // argument the call returns the layer's own address.
  layer->class_table = 0;
  EXPECT_EQ(DestroyDrawLayer(layer, 0), layer.address());
  EXPECT_EQ(uint32_t{layer->class_table}, kDrawLayerClass.address());
}

}  // namespace
}  // namespace korvend::draw::test
