// Viewport, depth range and scissor on the recorder.

#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_viewport_state.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <limits>

namespace korvend::render::test {
namespace {

class GlViewportStateTest : public GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    // Apply is 0 here, so the range is stored without a send, and the viewport call after it goes
    // out with depths 0 to 1.
    SetDepthRangeCore(RenderState(), 0.0f, 1.0f, 0);
    glViewport(0, 0, 640, 480);
    // Drops what the set-up sent, so that a test's first check sees its own calls alone.
    TakeTexts();
  }
  // Whether the one recorded call starts with `head`.
  void ExpectOneCall(const std::string& head) {
    std::vector<std::string> texts = TakeTexts();
    // An assert, because the next line indexes texts[0] and must not run on an empty list.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].substr(0, head.size()), head) << texts[0];
  }
};

TEST_F(GlViewportStateTest, AnEmptyViewportIsStoredButNotSent) {
  GlRenderState& state = RenderState();
  state.changed_groups = 0u;
  // One zero side is enough to make the viewport empty. The height of 480 is still stored and the
  // group bit is still marked.
  glViewport(0, 0, 0, 480);
  EXPECT_TRUE(TakeTexts().empty());
  EXPECT_EQ(state.changed_groups, 0x800u);
  EXPECT_EQ(state.tracked.viewport[3], 480);
  EXPECT_EQ(device().render.viewport.width, 640u) << "the device keeps the last viewport";
  glViewport(5, 6, 7, 8);
  ExpectOneCall("SetViewport(viewport={5, 6, 7, 8, 0, 1}");
}

TEST_F(GlViewportStateTest, TheDepthRangeIsClampedAndNaNTakesTheLowerBound) {
  GlRenderState& state = RenderState();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float near_value, far_value, stored_near, stored_far;
  };
  // The second row clamps at both ends. The last row has near above far and comes back unchanged,
  // so the two values are neither swapped nor sorted.
  const Case cases[] = {{nan, nan, 0.0f, 0.0f}, {-0.5f, 2.0f, 0.0f, 1.0f}, {0.25f, 0.75f, 0.25f, 0.75f},
                        {0.9f, 0.1f, 0.9f, 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.near_value << ", " << c.far_value);
    SetDepthRangeCore(state, c.near_value, c.far_value, 0);
    EXPECT_EQ(state.tracked.depth_range_near, c.stored_near);
    EXPECT_EQ(state.tracked.depth_range_far, c.stored_far);
  }
  EXPECT_TRUE(TakeTexts().empty()) << "without apply nothing is sent";
  SetDepthRangeCore(state, nan, 2.0f, 1);
  ExpectOneCall("SetViewport(viewport={0, 0, 640, 480, 0, 1}");
  // Written straight into the tracked state, so no viewport call comes between the two range
  // calls.
  state.tracked.viewport[2] = 0;
  SetDepthRangeCore(state, 0.5f, 1.0f, 1);
  EXPECT_TRUE(TakeTexts().empty()) << "an empty stored viewport is not sent";
}

TEST_F(GlViewportStateTest, TheScissorBoxGoesOutWithoutASizeTest) {
  GlRenderState& state = RenderState();
  state.changed_groups = 0u;
  // The box is x, y, width, height and the rectangle is left, top, right, bottom. The right edge
  // is 10 - 5 = 5 and the bottom is 20 + 30 = 50, so a negative width goes out with right below
  // left.
  glScissor(10, 20, -5, 30);
  EXPECT_EQ(state.changed_groups, 0x80000u);
  EXPECT_EQ(state.tracked.scissor_box[2], -5);
  ExpectOneCall("SetScissorRect(rect={10, 20, 5, 50}");
}

}  // namespace
}  // namespace korvend::render::test
