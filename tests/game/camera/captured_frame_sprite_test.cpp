#include "game/camera/effects/captured_frame_sprite.h"

#include "game/camera/effects/image_constants_overlay.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_texture_state.h"
#include "tests/game/screen_effects/screen_effects_fixture.h"

namespace korvend::camera {
namespace {

class CapturedFrameSpriteTest : public screen_effects::test::ScreenEffectsFixture {
 protected:
  void SetUp() override {
    ScreenEffectsFixture::SetUp();
    MakeTarget(2, 16, 8);
    TakeTexts();
  }
  uint32_t Record(int32_t id, float fade, float warp, uint32_t flags) {
    CaptureRecord& r = *scratch_.as<CaptureRecord>();
    r.sprite_id = id;
    r.fade = fade;
    r.warp_strength = warp;
    r.flags = flags;
    return scratch_.address();
  }
  GuestStackScratch scratch_{sizeof(CaptureRecord)};
};

TEST_F(CapturedFrameSpriteTest, NullRecordDoesNothing) {
  DrawCapturedFrameEffect(0);
  EXPECT_EQ(*screen_effects::gRenderTargetFlag, 0u);
  EXPECT_TRUE(TakeTexts().empty());
}

TEST_F(CapturedFrameSpriteTest, EveryRecordCapturesSetsTheParametersAndLeavesUnitOneWithTheStateRestored) {
  for (uint32_t flags : {0u, kCaptureClockwise}) {
    SCOPED_TRACE(flags);
    screen_effects::ClearRenderTargetFlag();
    const uint32_t winding = render::RenderState().tracked.front_face;
    DrawCapturedFrameEffect(Record(-1, 0.0f, 2.0f, flags));  // no element: nothing drawn
    EXPECT_EQ(*screen_effects::gRenderTargetFlag, 1u) << "the frame was copied";
    EXPECT_FALSE(TakeTexts().empty());
    const render::GlProgramState& programs = render::ProgramState();
    const float warp = 2.0f * screen_effects::test::kViewHeight * *CaptureWarpScale;
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(programs.vertex_env_params[23][i], warp) << i;
    EXPECT_FLOAT_EQ(programs.fragment_env_params[8][3], 0.0f);
    EXPECT_EQ(render::TextureState().active_unit, 1);
    EXPECT_EQ(render::RenderState().tracked.front_face, flags != 0 ? 0x0901u : winding);
  }
}

}  // namespace
}  // namespace korvend::camera
