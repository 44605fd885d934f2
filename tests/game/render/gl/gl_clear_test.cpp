// The frame's clear and its recorded values: GL buffer bits to Direct3D
// flags, the tiled clear of a bound frame-buffer record, and the packing of
// the clear colour.

#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_framebuffer_state.h"
#include "game/render/gl/gl_render_state.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace korvend::render::test {
namespace {

// The three clear values recur in every expected Clear text. The green channel 0.5 is packed as
// 0x7F, which gives the colour 0xFFFF7F00.
class GlClearTest : public GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClearDepthf(0.25f);
    glClearStencil(7);
    TakeTexts();
  }
};

TEST_F(GlClearTest, MaskBitsBecomeClearFlagsAndOnlyBufferBitsCount) {
  struct Case {
    uint32_t mask;
    uint32_t flags;  // 0: no Direct3D call at all
  };
  // The flags add up per buffer bit: 0x4500 is colour 0x4000, stencil 0x400 and depth 0x100,
  // giving 0xF | 0x20 | 0x10 = 0x3F. The other bits add nothing, and a mask without a buffer bit
  // makes no call.
  const Case cases[] = {
      {0, 0},           {0x1 | 0x200 | 0x2000 | 0x8000 | 0x80000000, 0},
      {0x4000, 0xF},    {0x100, 0x10},
      {0x400, 0x20},    {0x4400, 0x2F},
      {0x4500, 0x3F},   {0x4500 | 0x8000, 0x3F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("mask 0x{:X}", c.mask));
    // The marks left by the set-up are kept and compared, not cleared, so both a consumed and an
    // added bit would show.
    uint32_t changed = RenderState().changed_groups;
    glClear(c.mask);
    std::vector<std::string> expected;
    if (c.flags != 0) expected.push_back(fmt::format("Clear(rects=[], flags={}, color=0xFFFF7F00, depth=0.25, stencil=7)", c.flags));
    EXPECT_EQ(TakeTexts(), expected);
    EXPECT_EQ(RenderState().changed_groups, changed) << "a clear reads no changed-group bit and sets none";
  }
}

TEST_F(GlClearTest, ATiledRecordIsClearedInsideATileFlushAndTheClearIsRecorded) {
  GuestStackScratch record(sizeof(GlFramebufferObject));
  // The flags are the first word of the record, so writing through this reference changes the
  // bound frame buffer's kind between clears.
  auto& flags = *record.as<be_u32>();
  GlFramebufferState& block = FramebufferState();
  block.bound_framebuffer = record.address();

  // Tiled: flushed around the clear, and written down for the tile resolves.
  flags = kFramebufferFlagTiled;
  glClear(0x4500);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{
                             "FlushRenderTargetState(tile_mask=3)",
                             "Clear(rects=[], flags=63, color=0xFFFF7F00, depth=0.25, stencil=7)",
                             "FlushRenderTargetState(tile_mask=0)",
                         }));
  // Colour and depth-stencil together record 0x300; the depth-only clear below records 0x200,
  // which leaves 0x100 for colour.
  EXPECT_EQ(block.clear_flags, 0x300u);
  EXPECT_EQ(block.clear_depth_value, 0.25f);
  EXPECT_EQ(block.clear_stencil_value, 7u);
  // The recorded colour is rebuilt from the packed bytes, so green is 127/255, about 0.498, and
  // not the 0.5 that was set. The comparison is exact, hence the same multiplication by 1/255
  // here.
  float scale = 1.0f / 255.0f;
  EXPECT_EQ((std::array<float, 4>{block.clear_color_rgba[0], block.clear_color_rgba[1], block.clear_color_rgba[2],
                                  block.clear_color_rgba[3]}),
            (std::array<float, 4>{255 * scale, 127 * scale, 0.0f, 255 * scale}));
  glClear(0x100);
  TakeTexts();
  EXPECT_EQ(block.clear_flags, 0x200u) << "depth alone records only the depth-stencil bit";

  // Tiled with the tiled clear switched off, or untiled: a plain clear, nothing recorded.
  for (uint32_t word : {kFramebufferFlagTiled | kFramebufferFlagColorResolveOff, 0u}) {
    SCOPED_TRACE(fmt::format("flags 0x{:08X}", word));
    flags = word;
    glClear(0x4000);
    EXPECT_EQ(TakeTexts(), (std::vector<std::string>{
                               "Clear(rects=[], flags=15, color=0xFFFF7F00, depth=0.25, stencil=7)"}));
    // The first round starts with 0x200 left by the depth clear above, so a plain clear has to
    // reset the word and not merely leave it alone.
    EXPECT_EQ(block.clear_flags, 0u);
  }
  // The record lives in this test's scratch memory, so its address must not stay bound once the
  // test ends.
  block.bound_framebuffer = 0u;
}

TEST_F(GlClearTest, ClearValuesAreStoredPackedAndMarkTheirGroups) {
  GlRenderState& state = RenderState();
  // From zero the marks accumulate: depth adds 0x100, stencil 0x400 and colour 0x4000, ending at
  // 0x4500.
  state.changed_groups = 0u;
  glClearDepthf(0.5f);
  EXPECT_EQ(state.changed_groups, 0x100u);
  glClearStencil(-1);
  EXPECT_EQ(state.changed_groups, 0x500u);
  EXPECT_EQ(state.tracked.clear_depth, 0.5f);
  EXPECT_EQ(state.tracked.clear_stencil, -1);
  glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
  EXPECT_EQ(state.changed_groups, 0x4500u);
  EXPECT_EQ(state.tracked.clear_color[1], 0.5f);
  // Alpha takes the top byte, then red, green and blue: FF, FF, 7F, 00.
  EXPECT_EQ(state.tracked.clear_color_packed, 0xFFFF7F00u);

  // Each channel is the low byte of trunc(c x 255), without saturation.
  struct Case {
    float channel;
    uint32_t byte;
  };
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // 2.0 gives 510 = 0x1FE, so 0xFE is left; -1.0 gives -255, whose low byte is 0x01. The huge and
  // infinite inputs match a conversion that stops at the integer limits, whose low bytes are 0xFF
  // at the top and 0x00 at the bottom.
  const Case cases[] = {{0.0f, 0x00}, {1.0f, 0xFF},  {0.5f, 0x7F}, {2.0f, 0xFE}, {-1.0f, 0x01},
                        {kNaN, 0x00}, {kInf, 0xFF}, {1.0e30f, 0xFF}, {-kInf, 0x00}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("channel {}", c.channel));
    // With the other channels at zero the packed word is the tested byte alone, first in the blue
    // position and then 16 bits higher in the red one.
    glClearColor(0.0f, 0.0f, c.channel, 0.0f);
    EXPECT_EQ(state.tracked.clear_color_packed, c.byte);
    glClearColor(c.channel, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(state.tracked.clear_color_packed, c.byte << 16);
  }
}

}  // namespace
}  // namespace korvend::render::test
