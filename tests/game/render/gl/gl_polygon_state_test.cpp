// Culling, polygon mode and offset on the recorder.

#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_polygon_state.h"
#include "game/render/gl/gl_render_state.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <fmt/format.h>

namespace korvend::render::test {
namespace {

constexpr uint32_t kFront = 0x0404;
constexpr uint32_t kBack = 0x0405;
constexpr uint32_t kFrontAndBack = 0x0408;

// GL_FRONT gives 1 and GL_BACK gives 2; a disabled cull and GL_FRONT_AND_BACK both give 0. Any
// front face other than kGlCcw adds 4, even an unknown value such as 0x1234, so kGlCw with GL_BACK
// is 2 + 4 = 6.
TEST(GlCullMode, WindingAndCullFaceGiveTheDeviceMode) {
  // Columns: not enabled, GL_FRONT, GL_BACK, GL_FRONT_AND_BACK.
  const struct {
    uint32_t front_face;
    uint32_t modes[4];
  } rows[] = {{kGlCcw, {0, 1, 2, 0}}, {kGlCw, {4, 5, 6, 4}}, {0x1234, {4, 5, 6, 4}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(fmt::format("front face 0x{:X}", row.front_face));
    EXPECT_EQ(ComputeCullMode(row.front_face, kBack, 0), row.modes[0]);
    EXPECT_EQ(ComputeCullMode(row.front_face, kFront, 1), row.modes[1]);
    EXPECT_EQ(ComputeCullMode(row.front_face, kBack, 0x100), row.modes[2]) << "any nonzero enable counts";
    EXPECT_EQ(ComputeCullMode(row.front_face, kFrontAndBack, 1), row.modes[3]);
  }
}

class GlPolygonStateTest : public GlDeviceFixture {
 protected:
  // Gives the tests a known winding, face and offset enable, then discards the calls this setup
  // recorded.
  void SetUp() override {
    GlDeviceFixture::SetUp();
    glFrontFace(kGlCcw);
    glCullFace(kBack);
    glDisable(kGlPolygonOffsetFill);
    TakeTexts();
  }
};

// Starting from GL_BACK and kGlCcw, enabling sends 2, both faces 0, clockwise winding 4, GL_FRONT
// 5, and disabling 4 again. Disabling leaves the stored face and winding alone.
TEST_F(GlPolygonStateTest, EachInputResendsTheModeFromTheOtherTwo) {
  glEnable(kGlCullFace);
  glCullFace(kFrontAndBack);
  glFrontFace(kGlCw);
  glCullFace(kFront);
  glDisable(kGlCullFace);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"SetCullMode(mode=2)", "SetCullMode(mode=0)", "SetCullMode(mode=4)",
                                                   "SetCullMode(mode=5)", "SetCullMode(mode=4)"}));
  EXPECT_EQ(RenderState().tracked.cull_face_mode, kFront);
  EXPECT_EQ(RenderState().tracked.front_face, kGlCw);
}

// The device has a single fill mode, so each call sends its own mode whatever the face. Even
// 0x0406, which changes neither field, sends 1 for kGlPoint. The unknown mode 0x1B03 is stored as
// given but reaches the device as 0.
TEST_F(GlPolygonStateTest, TheFaceChoosesTheFieldsButTheDeviceFollowsTheLastMode) {
  GlTrackedRenderState& t = RenderState().tracked;
  glPolygonMode(kFrontAndBack, kGlFill);
  TakeTexts();
  glPolygonMode(kFront, kGlLine);
  EXPECT_EQ(t.polygon_mode_front, kGlLine);
  EXPECT_EQ(t.polygon_mode_back, kGlFill);
  glPolygonMode(kBack, kGlFill);
  glPolygonMode(0x0406, kGlPoint);  // no face: neither field
  glPolygonMode(kFrontAndBack, 0x1B03);
  EXPECT_EQ(t.polygon_mode_front, 0x1B03u);
  EXPECT_EQ(t.polygon_mode_back, 0x1B03u);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"SetFillMode(mode=37)", "SetFillMode(mode=0)", "SetFillMode(mode=1)",
                                                   "SetFillMode(mode=0)"}));
}

TEST_F(GlPolygonStateTest, OffsetReachesTheDeviceOnlyWhileEnabled) {
  GlRenderState& state = RenderState();
  // Cleared so that the 0x8 checked below can come only from glPolygonOffset.
  state.changed_groups = 0u;
  glPolygonOffset(1.5f, -2.0f);
  EXPECT_TRUE(TakeTexts().empty());
  EXPECT_EQ(state.changed_groups, 0x8u);
  // Enabling sends the pair stored while the offset was off, 1.5 and -2; from then on a new offset
  // goes straight to the device.
  glEnable(kGlPolygonOffsetFill);
  glPolygonOffset(0.5f, 4.0f);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"SetSlopeScaleDepthBias(factor=1.5)", "SetDepthBias(units=-2)",
                                                   "SetSlopeScaleDepthBias(factor=0.5)", "SetDepthBias(units=4)"}));
}

}  // namespace
}  // namespace korvend::render::test
