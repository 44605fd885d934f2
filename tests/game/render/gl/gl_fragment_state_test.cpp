// Colour mask, alpha test and depth state: compare-function codes, the
// alpha reference's truncation and the colour write mask.

#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_render_state.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <fmt/format.h>

#include <limits>

namespace korvend::render::test {
namespace {

using GlFragmentStateTest = GlDeviceFixture;

// The eight GL codes 0x0200 to 0x0207 map to 0 to 7, so 0x0204 gives 4. 0x01FF and 0x0208 sit just
// outside each end and fall back to 7, the same code as 0x0207.
TEST(GlCompareFunc, GlFunctionsMapInOrderAndAnythingElseIsAlways) {
  const std::pair<uint32_t, uint32_t> cases[] = {{0x0200, 0}, {0x0201, 1}, {0x0204, 4}, {0x0207, 7},
                                                 {0x01FF, 7}, {0x0208, 7}, {0x0300, 7}, {0, 7}};
  for (auto [func, code] : cases) EXPECT_EQ(MapCompareFunc(func), code) << fmt::format("0x{:X}", func);
}

TEST_F(GlFragmentStateTest, TheColourMaskKeepsItsBytesAndSendsTheWriteBits) {
  GlRenderState& state = RenderState();
  // Cleared first, so the 0x4000 checked below can only come from this one call.
  state.changed_groups = 0u;
  TakeTexts();
  glColorMask(1, 0, 0x101, 0x100);  // only the low bytes count: 1, 0, 1, 0
  // Red is bit 0 and blue is bit 2, so 1, 0, 1, 0 packs to 0x5.
  EXPECT_EQ(state.tracked.color_write_mask, 0x5u);
  EXPECT_EQ(state.tracked.color_mask[2], 1);
  EXPECT_EQ(state.tracked.color_mask[3], 0);
  EXPECT_EQ(state.changed_groups, 0x4000u);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"SetColorWriteEnable(mask=5)"}));
}

TEST_F(GlFragmentStateTest, AlphaAndDepthFunctionsKeepTheGlValueAndSendTheCode) {
  GlRenderState& state = RenderState();
  TakeTexts();
  glDepthFunc(0x0300);
  EXPECT_EQ(state.tracked.depth_func, 0x0300u);
  // The low byte of 0x200 is 0, so this nonzero argument turns depth writes off.
  glDepthMask(0x200);
  EXPECT_EQ(state.tracked.depth_write_enabled, 0);
  glAlphaFunc(0x0204, 0.5f);
  EXPECT_EQ(state.tracked.alpha_func, 0x0204u);
  EXPECT_EQ(state.tracked.alpha_ref, 0.5f);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"SetZFunc(func=7)", "SetZWriteEnable(enable=0)",
                                                   "SetAlphaFunc(func=4)", "SetAlphaRef(ref=127)"}));
}

TEST_F(GlFragmentStateTest, TheAlphaReferenceIsTruncatedNotClampedAndNaNIsZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The reference is multiplied by 255 and cut to an integer: 0.5 gives 127.5, sent as 127, and
  // 2.0 gives 510. -1.0 gives -255, which is 0xFFFFFF01 as an unsigned word.
  const std::pair<float, uint32_t> cases[] = {
      {1.0f, 255}, {0.5f, 127}, {0.0f, 0}, {2.0f, 510}, {nan, 0}, {-1.0f, 0xFFFFFF01u}, {1e30f, 0xFFFFFFFFu}};
  for (auto [ref, sent] : cases) EXPECT_EQ(AlphaRefOf(ref), sent) << ref;
}

}  // namespace
}  // namespace korvend::render::test
