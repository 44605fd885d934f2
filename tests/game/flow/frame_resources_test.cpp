// The draw side's default renderer state and screen size, read back from the
// GL layer's tracked state and program environment parameters.

#include "game/flow/frame_resources.h"
#include "game/flow/game_frame_handlers.h"
#include "game/score/view_settings.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/gl_render_state.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvend::flow {
namespace {

constexpr float kMarker = -7.0f;

class FrameResourcesTest : public render::test::GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    for (auto& parameter : render::ProgramState().vertex_env_params) {
      for (be_f32& component : parameter) component = kMarker;
    }
  }
};

TEST_F(FrameResourcesTest, DefaultStateClearsToWhiteDepthTestsCullsBackAndLightsWithoutFogOrBlend) {
  render::glEnable(0x0BE2);
  render::glEnable(0x0B60);
  render::glDisable(0x0B71);
  SetDefaultGlState();
  const render::GlTrackedRenderState& t = render::RenderState().tracked;
  EXPECT_EQ(t.clear_color[0], 1.0f);
  EXPECT_EQ(t.clear_color[1], 1.0f);
  EXPECT_EQ(t.clear_color[2], 1.0f);
  EXPECT_EQ(t.clear_color[3], 0.0f);
  EXPECT_EQ(t.clear_depth, 1.0f);
  EXPECT_EQ(t.clear_stencil, 0);
  struct Capability {
    uint32_t cap;
    uint32_t enabled;
  };
  for (Capability c : {Capability{0x0B71, 1}, {0x0BD0, 0}, {0x0B44, 1}, {0x0BE2, 0}, {0x4000, 1}, {0x0B50, 1},
                       {0x0B60, 0}}) {
    EXPECT_EQ(render::glIsEnabled(c.cap), c.enabled) << std::hex << c.cap;
  }
  EXPECT_EQ(t.polygon_mode_front, 0x1B02u);
  EXPECT_EQ(t.polygon_mode_back, 0x1B02u);
  EXPECT_EQ(t.cull_face_mode, 0x0405u);
  EXPECT_EQ(t.front_face, 0x0901u);
  EXPECT_EQ(t.blend_src_rgb, 0x0302u);
  EXPECT_EQ(t.blend_dst_rgb, 0x0303u);
  EXPECT_EQ(t.blend_src_alpha, 0u);
  EXPECT_EQ(t.blend_dst_alpha, 1u);
  const auto& vertex = render::ProgramState().vertex_env_params;
  for (uint32_t index = 9; index <= 14; ++index) {
    const float expected = index >= 10 && index <= 13 ? 0.0f : kMarker;
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(vertex[index][i], expected) << "parameter " << index;
  }
}

// The calls that reach the device at once, in the order the default state
// sets them; the clear values, lights, fog and program parameters stay in the
// GL layer's records until a clear or a draw.
TEST_F(FrameResourcesTest, DefaultStateReachesTheDeviceInItsOrder) {
  TakeTexts();
  SetDefaultGlState();
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{
                             "SetColorWriteEnable(mask=15)",
                             "SetZEnable(enable=1)",
                             "SetFillMode(mode=0)",
                             // Culling on, back faces, counter-clockwise front.
                             "SetCullMode(mode=2)",
                             "SetCullMode(mode=2)",
                             "SetCullMode(mode=2)",
                             // Blending off: the blend function waits for it.
                             "SetBlendState(target=0, control=0x10001)",
                         }));
}

TEST_F(FrameResourcesTest, ScreenSizeSetsTheViewSize) {
  SetScreenSize(640, 480);
  EXPECT_EQ(score::GetViewWidth(), 640.0f);
  EXPECT_EQ(score::GetViewHeight(), 480.0f);
}

}  // namespace
}  // namespace korvend::flow
