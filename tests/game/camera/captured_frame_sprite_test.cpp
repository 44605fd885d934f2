/*
 * Checks the routine that copies the current frame and sets up the state to draw it back as a
 * warped sprite. Each test fills one capture record in scratch memory, passes its address to the
 * draw and then reads the recorded device calls, the tracked GL state or the shader parameters.
 * The sprite id is -1 throughout, so no element is drawn and only the work around the sprite is
 * seen. TakeTexts empties the recording, so it has to be called after the set-up and before the
 * draw under test.
 */
#include "game/camera/effects/captured_frame_sprite.h"

#include "game/camera/effects/image_constants_overlay.h"
#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_texture_state.h"
#include "tests/game/screen_effects/screen_effects_fixture.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvend::camera {
namespace {

class CapturedFrameSpriteTest : public screen_effects::test::ScreenEffectsFixture {
 protected:
  void SetUp() override {
    ScreenEffectsFixture::SetUp();
    // Target 2 is the one whose texture the device test later expects on unit 1. The calls
    // recorded while making it are thrown away.
    MakeTarget(2, 16, 8);
    TakeTexts();
  }
  // The same scratch record is refilled on each call, so an address returned earlier then shows
  // the new values.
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
    // The flag is cleared on each round; otherwise the second round would pass on the copy made by
    // the first.
    screen_effects::ClearRenderTargetFlag();
    // Read before the draw, because without the clockwise flag the front face must come out as it
    // went in.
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

// The device calls in order without the sampler set-up of each bind.
std::vector<std::string> Sequence(const std::vector<std::string>& texts) {
  // Sampler calls are dropped so that the order of the remaining calls can be compared exactly.
  // LastSamplerCalls checks the sampler calls separately.
  std::vector<std::string> kept;
  std::copy_if(texts.begin(), texts.end(), std::back_inserter(kept),
               [](const std::string& text) { return !text.starts_with("SetSampler"); });
  return kept;
}

// The last two sampler calls before unit 1 is unbound at the end.
std::vector<std::string> LastSamplerCalls(const std::vector<std::string>& texts) {
  // The search runs backwards, so it finds the last unbind, and the walk goes on from there
  // towards the start of the recording. Inserting at the front restores the recorded order.
  // Without an unbind the result is empty and the caller's comparison fails.
  const auto unbind = std::find(texts.rbegin(), texts.rend(), "SetTexture(unit=1, texture=0)");
  std::vector<std::string> samplers;
  for (auto it = unbind; it != texts.rend() && samplers.size() < 2; ++it) {
    if (it->starts_with("SetSampler")) samplers.insert(samplers.begin(), *it);
  }
  return samplers;
}

// Lighting, alpha test and blending on and the depth test off before the
// call: the routine turns them round for the sprite and the pop gives them
// back; only bit 31 winds the sprite clockwise, between the bind and the
// unbind.
TEST_F(CapturedFrameSpriteTest, TheDeviceSeesTheCaptureTheUnitOneBindAndTheWindingOnlyForBit31) {
  for (uint32_t flags : {0u, kCaptureClockwise}) {
    SCOPED_TRACE(flags);
    screen_effects::ClearRenderTargetFlag();
    // Each state starts out opposite to what the sprite needs, so both the change and its undoing
    // have to appear among the device calls.
    for (uint32_t cap : {render::kGlLighting, render::kGlAlphaTest, render::kGlBlend}) render::glEnable(cap);
    render::glDisable(render::kGlDepthTest);
    render::glBlendFunc(render::kGlSrcAlpha, render::kGlOneMinusSrcAlpha);
    // The control word is taken from the tracked state before the draw, so the restored blend is
    // compared with exactly what was set here.
    const std::string blend_on = fmt::format("SetBlendState(target=0, control=0x{:X})",
                                             render::RenderState().tracked.blend_control.get());
    TakeTexts();
    DrawCapturedFrameEffect(Record(-1, 0.5f, 2.0f, flags));
    const std::vector<std::string> texts = TakeTexts();
    EXPECT_EQ(LastSamplerCalls(texts),
              (std::vector<std::string>{"SetSamplerAddressU(unit=1, code=2)", "SetSamplerAddressV(unit=1, code=2)"}))
        << "the copy is clamped to its edges";
    const std::vector<std::string> calls = Sequence(texts);
    const std::string bind = fmt::format("SetTexture(unit=1, texture=0x{:X})", Texture(EntryRecord(2).texture_name).texture.get());
    const auto first = std::find(calls.begin(), calls.end(), "SetAlphaTestEnable(enable=0)");
    ASSERT_NE(first, calls.end());
    const auto resolve =
        std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("Resolve("); });
    // If no resolve was recorded, the search returns the end of the list, which lies after first,
    // so a missing copy fails here too.
    EXPECT_LT(resolve, first) << "the frame is copied before the state is set";
    std::vector<std::string> expected = {"SetAlphaTestEnable(enable=0)",
                                         "SetBlendState(target=0, control=0x10001)",
                                         "SetZEnable(enable=1)",
                                         bind};
    if (flags != 0) expected.insert(expected.end(), {"SetCullMode(mode=4)", "SetCullMode(mode=0)"});
    expected.insert(expected.end(), {"SetTexture(unit=1, texture=0)", "SetAlphaTestEnable(enable=1)", blend_on,
                                     "SetZEnable(enable=0)"});
    // Only a window as long as the expected list is compared: 8 calls without the flag and 10 with
    // it. What precedes the first alpha test call, such as the resolve, stays outside it.
    const std::vector<std::string> got(first, std::min(calls.end(), first + static_cast<ptrdiff_t>(expected.size())));
    EXPECT_EQ(got, expected);
    // This counts over the whole recording, so a clockwise winding set outside the compared window
    // is also caught.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("SetCullMode(mode=4)"); }),
              flags != 0 ? 1 : 0);
  }
}

}  // namespace
}  // namespace korvend::camera
