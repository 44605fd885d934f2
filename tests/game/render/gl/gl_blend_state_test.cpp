// Blending on the recorder: factors and equations kept in the control word
// while blending is off, sent while it is on; the constant colour's packing.

#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_render_state.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <fmt/format.h>

#include <limits>

namespace korvend::render::test {
namespace {

class GlBlendStateTest : public GlDeviceFixture {
 protected:
  // The base set-up has to come first because the GL calls need its device. The recorded texts are
  // taken last, so the tests see only what their own calls send.
  void SetUp() override {
    GlDeviceFixture::SetUp();
    glDisable(kGlBlend);
    // Disabling leaves the tracked control word as it was, so the off value is written here by
    // hand to give each test the same start.
    RenderState().tracked.blend_control = kGlBlendControlOff;
    TakeTexts();
  }
};

TEST_F(GlBlendStateTest, FactorsWaitForTheEnableAndTheDisableKeepsTheWord) {
  GlRenderState& state = RenderState();
  // Cleared so that the check below finds exactly the one group bit that glBlendFunc sets.
  state.changed_groups = 0u;
  glBlendFunc(kGlSrcAlpha, kGlOneMinusSrcAlpha);
  EXPECT_TRUE(TakeTexts().empty());
  EXPECT_EQ(state.changed_groups, 0x4000u);
  EXPECT_EQ(state.tracked.blend_src_rgb, kGlSrcAlpha);
  EXPECT_EQ(state.tracked.blend_dst_alpha, kGlOneMinusSrcAlpha);
  // Sources 6, destinations 7, both operations ADD.
  EXPECT_EQ(state.tracked.blend_control, 0x07060706u);

  // The enable sends the word gathered while blending was off, so no second glBlendFunc is needed.
  glEnable(kGlBlend);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"SetBlendState(target=0, control=0x7060706)"}));
  glDisable(kGlBlend);
  // The word sent for the disable is source one and destination zero in both halves. It goes to
  // the device only, and the tracked word keeps the factors for the next enable.
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"SetBlendState(target=0, control=0x10001)"}));
  EXPECT_EQ(state.tracked.blend_control, 0x07060706u);
}

TEST_F(GlBlendStateTest, UnlistedFactorsAreOneAndEquationsFillBothOperationFields) {
  GlRenderState& state = RenderState();
  glEnable(kGlBlend);
  TakeTexts();
  // 0x8005 lies between the constant factors and is no factor.
  glBlendFuncSeparate(0x8005, 0x0304, 0x0308, 0xFFFFFFFF);
  // From the low byte up, the word holds colour source 1, colour destination 0x0A, alpha source
  // 0x10 and alpha destination 1. The two unlisted values each became 1.
  EXPECT_EQ(state.tracked.blend_control, 0x01100A01u);
  glBlendEquation(kGlMax);
  // MAX has code 3, which sits above the five source bits as 3 << 5 = 0x60. Source byte 0x01
  // becomes 0x61 and 0x10 becomes 0x70, while the destination bytes stay.
  EXPECT_EQ(state.tracked.blend_control, 0x01700A61u);
  // An unlisted equation acts as ADD in the control word, yet the tracked equation keeps the raw
  // value passed in.
  glBlendEquation(0x8009);
  EXPECT_EQ(state.tracked.blend_control, 0x01100A01u);
  EXPECT_EQ(state.tracked.blend_equation_rgb, 0x8009u);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"SetBlendState(target=0, control=0x1100A01)",
                                                   "SetBlendState(target=0, control=0x1700A61)",
                                                   "SetBlendState(target=0, control=0x1100A01)"}));
}

TEST_F(GlBlendStateTest, DestinationFactorsAreWrittenAsWholeBytes) {
  GlRenderState& state = RenderState();
  state.tracked.blend_control = 0xFFFFFFFFu;
  // In each half the source byte keeps its three operation bits, 0xE0, and takes source 1, giving
  // 0xE1. The destination byte turns from 0xFF to 0x00.
  glBlendFunc(kGlOne, kGlZero);
  // Sources masked into 5 bits, destinations replace their bytes.
  EXPECT_EQ(state.tracked.blend_control, 0x00E100E1u);
}

TEST_F(GlBlendStateTest, EquationCodes) {
  // 0x8009 and 0x800C lie directly on either side of the two subtract values, so they check that
  // the neighbours fall back to code 0.
  const std::pair<uint32_t, uint32_t> cases[] = {{kGlFuncAdd, 0},  {kGlMin, 2}, {kGlMax, 3}, {0x8009, 0},
                                                 {kGlFuncSubtract, 1}, {kGlFuncReverseSubtract, 4}, {0x800C, 0}};
  for (auto [mode, code] : cases) EXPECT_EQ(MapBlendEquation(mode), code) << fmt::format("0x{:X}", mode);
}

TEST_F(GlBlendStateTest, TheConstantColourIsPackedWithoutClamping) {
  struct Case {
    float red, green, blue, alpha;
    std::string sent;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 2.0 x 255 = 510 keeps its low byte 0xFE; NaN packs as 0.
  const Case cases[] = {{1.0f, 0.5f, 0.0f, 1.0f, "SetBlendFactor(argb=0xFFFF7F00)"},
                        {2.0f, nan, 0.0f, 0.5f, "SetBlendFactor(argb=0x7FFE0000)"}};
  for (const Case& c : cases) {
    glBlendColor(c.red, c.green, c.blue, c.alpha);
    EXPECT_EQ(TakeTexts(), (std::vector<std::string>{c.sent}));
    // The tracked colour keeps the float as passed, so 2.0 stays 2.0 even though the packed byte
    // wraps.
    EXPECT_EQ(RenderState().tracked.blend_color[0], c.red);
  }
}

}  // namespace
}  // namespace korvend::render::test
