// The textured quad's renderer calls, read from the Direct3D recorder: one
// and two texture units, the colour, the blend factors and their reset, and
// no call at all for an item that cannot draw.

#include "game/draw/draw_quad.h"
#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_layer_state.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_immediate.h"
#include "tests/game/draw/draw_quad_fixture.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "tests/support/log_recorder.h"

#include <algorithm>
#include <string>

namespace korvend::draw::test {
namespace {

// Each test builds draw items in guest memory, passes them to RenderDrawItemGeometry and checks
// what came out: the decoded draw, the texts of the device calls and the tracked blend state.
// SetUp creates two named textures and empties the text log, so a test starts with none of the
// setup's calls. TakeTexts hands over the texts and clears them, so two checks on the same calls
// need the returned list kept in a variable.
constexpr uint32_t kUsagePosition = 0;
constexpr uint32_t kUsageTexCoord = 5;
constexpr uint32_t kUsageColor = 10;

class DrawQuadRenderTest : public render::test::GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    // Room for two 32-bit names. They are written in guest byte order, which is why they are read
    // back as be_u32.
    uint32_t names = GuestBlock(8);
    render::glGenTextures(2, names);
    first_ = MakePackTexture(64, 32, GuestRecord<be_u32>(names)[0]);
    second_ = MakePackTexture(16, 16, GuestRecord<be_u32>(names)[1]);
    render::glEnable(render::kGlBlend);
    // Normal and tangent as constants, so that every element of the draws'
    // declarations has a stream and the recorder decodes them whole.
    render::glNormal3f(0.0f, 0.0f, 1.0f);
    render::glVertexAttrib1sARB(6, 0);
    // Drops the texts of the setup calls, which would otherwise be counted in the first check of a
    // test.
    TakeTexts();
  }

  // An opaque quad at the origin covering the whole 64 x 32 texture.
  GuestPtr<DrawItem> Quad() {
    GuestPtr<DrawItem> item = MakeItem(first_);
    item->flags = kDrawAnchorTopLeft;
    // The rectangle is stored in full because the layer coordinates use it as it stands: left at
    // zero, it would put all four corners on the same texture point.
    item->source[2] = 64;
    item->source[3] = 32;
    return item;
  }

  // The only draw since the last call, attribute by usage and index.
  struct Draw {
    uint32_t primitive = 0;
    std::vector<float> position, colour, unit0, unit1;
    bool has_unit1 = false;
  };
  // EXPECT is used because ASSERT cannot return from a function with a result. With no draw
  // recorded the empty Draw goes back, so the caller's comparisons fail without draws[0] being
  // read.
  Draw OnlyDraw() {
    std::vector<d3d::RecordedDraw> draws = recorder_.Draws();
    EXPECT_EQ(draws.size(), 1u);
    Draw out;
    if (draws.empty()) return out;
    out.primitive = draws[0].vertices.primitive;
    // An attribute's values hold all vertices in a row: twelve floats of position are four corners
    // of x, y and z.
    for (const auto& a : draws[0].vertices.attributes) {
      if (a.element.usage == kUsagePosition) out.position = a.values;
      if (a.element.usage == kUsageColor) out.colour = a.values;
      if (a.element.usage == kUsageTexCoord && a.element.usage_index == 0) out.unit0 = a.values;
      if (a.element.usage == kUsageTexCoord && a.element.usage_index == 1) {
        out.unit1 = a.values;
        out.has_unit1 = true;
      }
    }
    return out;
  }

  // A prefix can be a call's name alone, to count it whatever its arguments, or a whole text, to
  // count one exact call.
  size_t Count(const std::vector<std::string>& texts, const std::string& prefix) {
    return static_cast<size_t>(
        std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.starts_with(prefix); }));
  }

  uint32_t first_ = 0;
  uint32_t second_ = 0;
};

TEST_F(DrawQuadRenderTest, OneLayerDrawsAQuadOnUnitZeroWithTheItemColour) {
  GuestPtr<DrawItem> item = Quad();
  // Alpha is the top byte: 0x80 is 128 and comes back as 128/255, red 0xFF as 1, green and blue as
  // 0.
  item->colour = 0x80FF0000;
  RenderDrawItemGeometry(item);
  Draw draw = OnlyDraw();
  EXPECT_EQ(draw.primitive, 13u) << "quads";
  EXPECT_EQ(draw.position, (std::vector<float>{0, 0, 0, 64, 0, 0, 64, 32, 0, 0, 32, 0}));
  // The corners run top-left, top-right, bottom-right, bottom-left. The edge at y 0 has t 1 and
  // the edge at y 32 has t 0.
  EXPECT_EQ(draw.unit0, (std::vector<float>{0, 1, 1, 1, 1, 0, 0, 0}));
  EXPECT_FALSE(draw.has_unit1);
  // Must stop the test when it fails, since the next check reads four floats from begin().
  ASSERT_GE(draw.colour.size(), 4u);
  EXPECT_EQ((std::vector<float>(draw.colour.begin(), draw.colour.begin() + 4)),
            (std::vector<float>{1, 0, 0, 128.0f / 255.0f}));
  std::vector<std::string> texts = TakeTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "SetTexture(unit=0, texture=0)") << "the unit is unbound after the draw";
}

TEST_F(DrawQuadRenderTest, TwoLayersDrawThroughUnitsZeroAndOneAndUnbindBoth) {
  GuestPtr<DrawItem> item = Quad();
  GuestPtr<DrawItem> layer = MakeItem(second_);
  // Texels 4 to 12 of a 16-texel width give s 0.25 to 0.75, which tells this layer's coordinates
  // from the first one's 0 to 1.
  layer->source[0] = 4;
  layer->source[2] = 12;
  layer->source[3] = 16;
  layer->blend_mode = kLayerModeCombine;
  item->next = layer;
  RenderDrawItemGeometry(item);
  // Both layers have to share one draw. A second draw for the chained item would fail the count
  // inside OnlyDraw.
  Draw draw = OnlyDraw();
  EXPECT_EQ(draw.primitive, 13u);
  EXPECT_EQ(draw.unit0, (std::vector<float>{0, 1, 1, 1, 1, 0, 0, 0}));
  ASSERT_TRUE(draw.has_unit1);
  EXPECT_EQ(draw.unit1, (std::vector<float>{0.25f, 1, 0.75f, 1, 0.75f, 0, 0.25f, 0}));
  std::vector<std::string> texts = TakeTexts();
  EXPECT_EQ(Count(texts, "SetTexture(unit=0, texture=0)"), 1u);
  EXPECT_EQ(Count(texts, "SetTexture(unit=1, texture=0)"), 1u);
  EXPECT_EQ(render::TextureState().active_unit, 0u) << "unit 0 is active again";
}

TEST_F(DrawQuadRenderTest, BlendModeZeroStaysAndOtherModesAreResetToSourceAlpha) {
  render::GlTrackedRenderState& state = render::RenderState().tracked;
  GuestPtr<DrawItem> item = Quad();
  item->blend_mode = 1;
  RenderDrawItemGeometry(item);
  EXPECT_EQ(Count(TakeTexts(), "SetBlendState("), 2u) << "the mode's factors, then the reset";
  EXPECT_EQ(uint32_t{state.blend_src_rgb}, render::kGlSrcAlpha);
  EXPECT_EQ(uint32_t{state.blend_dst_rgb}, render::kGlOneMinusSrcAlpha);

  // The reset above left the very factors expected below, so they are overwritten first. TakeTexts
  // then drops this call from the count.
  render::glBlendFuncSeparate(1, 1, 1, 1);
  TakeTexts();
  item->blend_mode = 0;
  RenderDrawItemGeometry(item);
  // Entry 0 sets the same source-alpha factors as the reset, so one call is enough.
  EXPECT_EQ(Count(TakeTexts(), "SetBlendState("), 1u) << "entry 0 only";
  EXPECT_EQ(uint32_t{state.blend_src_rgb}, render::kGlSrcAlpha);
  EXPECT_EQ(uint32_t{state.blend_dst_alpha}, render::kGlOneMinusSrcAlpha);
}

TEST_F(DrawQuadRenderTest, BlendModePastTheTableDrawsWithEntryZeroAndIsLogged) {
  korvend::test::LogRecorder log;
  render::GlTrackedRenderState& state = render::RenderState().tracked;
  // Factors that differ from entry 0, so the check below passes only if the draw really set them.
  render::glBlendFuncSeparate(1, 1, 1, 1);
  GuestPtr<DrawItem> item = Quad();
  item->blend_mode = 99;
  RenderDrawItemGeometry(item);
  EXPECT_EQ(recorder_.Draws().size(), 1u);
  EXPECT_EQ(uint32_t{state.blend_src_rgb}, render::kGlSrcAlpha);
  EXPECT_EQ(log.Texts("draw", spdlog::level::warn),
            std::vector<std::string>{"blend mode 99 is outside 0..7: drawn with mode 0"});
}

TEST_F(DrawQuadRenderTest, ItemsThatCannotDrawMakeNoCall) {
  GuestPtr<DrawItem> transparent = Quad();
  transparent->colour = 0x00FFFFFF;
  // A mode other than 0 would show up as blend calls if the item were turned away only after its
  // blend factors were set.
  transparent->blend_mode = 1;
  RenderDrawItemGeometry(transparent);
  EXPECT_TRUE(TakeTexts().empty()) << "alpha 0";

  GuestPtr<DrawItem> untextured = MakeItem(0);
  untextured->blend_mode = 1;
  RenderDrawItemGeometry(untextured);
  EXPECT_TRUE(TakeTexts().empty()) << "no texture";
  EXPECT_TRUE(recorder_.Draws().empty());
}

}  // namespace
}  // namespace korvend::draw::test
