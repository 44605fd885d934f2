// The render-target object and the table on the recorder: entries, the base
// target with one pushed target over it, the capture into entry 2, and what
// creation and release make and delete.

#include "game/screen_effects/render_targets.h"

#include <gtest/gtest.h>

#include <string>

#include "game/render/gl/gl_texture_formats.h"
#include "game/screen_effects/render_target.h"
#include "game/screen_effects/render_target_bank.h"
#include "tests/game/screen_effects/screen_effects_fixture.h"

namespace korvend::screen_effects::test {
namespace {

using RenderTargetTableTest = ScreenEffectsFixture;

// Drives the render-target table and checks each step in the table records, the base and pushed
// globals, the bound frame buffer and viewport, and the GL texts the recorder collected. A test
// makes targets with MakeTarget, binds one as the base or pushes one over it, and compares the
// state after each call. TakeTexts hands over the texts gathered so far and starts afresh, so a
// bare call to it just before a step keeps earlier output out of the next check. Release and reuse
// of an entry are separate: the tests zero an entry themselves before making a target in it again.
TEST_F(RenderTargetTableTest, EntriesLieAtThePinnedTableAndOnlyZeroToTwentyAreAnswered) {
  EXPECT_EQ(Entry(0), 0x84A3E7BCu);
  // Entries are 124 bytes apart, so entry 20 starts 2480 bytes in, at 0x84A3F16C.
  EXPECT_EQ(Entry(20), 0x84A3E7BCu + 20 * 124);
  // The object sits 28 bytes into its entry: 0x84A3E7D8 - 0x84A3E7BC = 0x1C.
  EXPECT_EQ(ObjectAddress(20), 0x84A3E7D8u + 20 * 124);
  EXPECT_EQ(Entry(21), 0u);
  // As an unsigned index, -1 is 0xFFFFFFFF and fails the upper bound like 21, so no address before
  // the table is ever formed.
  EXPECT_EQ(GetRenderTargetEntry(static_cast<uint32_t>(-1)), 0u);
  EXPECT_EQ(GetFixedRenderTargetEntry(), Entry(2));
  // The 21 entries take 2604 bytes and end at 0x84A3F1E8; the two globals follow 8 bytes later.
  EXPECT_EQ(gBaseTarget.address(), 0x84A3F1F0u);
  EXPECT_EQ(gPushedTarget.address(), 0x84A3F1F4u);
}

TEST_F(RenderTargetTableTest, TheSameBaseMakesNoCallAndBaseZeroReturnsToTheBackBuffer) {
  MakeTarget(0, 32, 16);
  // Read while no target is bound, so this is the viewport that must come back once the base is
  // set to 0.
  const std::array<int32_t, 4> back = Viewport();
  TakeTexts();
  EXPECT_EQ(SetBaseRenderTarget(Entry(0)), 1u);
  EXPECT_EQ(BoundFramebuffer(), uint32_t{Object(0).framebuffer});
  EXPECT_EQ(Viewport(), (std::array<int32_t, 4>{0, 0, 32, 16}));
  // Binding stores the viewport it replaces in the object itself, which is where the return to the
  // back buffer gets it from.
  EXPECT_EQ(std::vector<int32_t>(Object(0).saved_viewport, Object(0).saved_viewport + 4),
            std::vector<int32_t>(back.begin(), back.end()));
  TakeTexts();
  EXPECT_EQ(SetBaseRenderTarget(Entry(0)), 1u);
  EXPECT_TRUE(TakeTexts().empty()) << "the same base again";
  EXPECT_EQ(SetBaseRenderTarget(0), 1u);
  EXPECT_EQ(BoundFramebuffer(), 0u);
  EXPECT_EQ(Viewport(), back);
  EXPECT_EQ(GetBaseRenderTarget(), 0u);
}

TEST_F(RenderTargetTableTest, OnePushAtATimeAndAPopOnlyWhenPushedEachRefusalOnStandardError) {
  MakeTarget(0, 32, 16);
  MakeTarget(12, 16, 8);
  MakeTarget(13, 8, 4);
  SetBaseRenderTarget(Entry(0));

  EXPECT_EQ(PushRenderTarget(Entry(12)), 1u);
  EXPECT_EQ(BoundFramebuffer(), uint32_t{Object(12).framebuffer});
  testing::internal::CaptureStderr();
  // The refusal returns 0 before any binding changes, so both the frame buffer and the pushed
  // global still name entry 12.
  EXPECT_EQ(PushRenderTarget(Entry(13)), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "render target push: one is pushed already\n");
  EXPECT_EQ(BoundFramebuffer(), uint32_t{Object(12).framebuffer}) << "the first pushed target stays bound";
  EXPECT_EQ(*gPushedTarget, Entry(12));

  // With a base set, a pop goes back to the base and its 32 x 16 viewport, not to the back buffer.
  EXPECT_EQ(PopRenderTarget(), 1u);
  EXPECT_EQ(BoundFramebuffer(), uint32_t{Object(0).framebuffer}) << "the base is bound again";
  EXPECT_EQ(Viewport(), (std::array<int32_t, 4>{0, 0, 32, 16}));
  // Googletest allows one stderr capture at a time, so each one is read, and thereby ended, before
  // the next begins.
  testing::internal::CaptureStderr();
  EXPECT_EQ(PopRenderTarget(), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "render target pop: nothing is pushed\n");
  EXPECT_EQ(BoundFramebuffer(), uint32_t{Object(0).framebuffer});

  // A push of no target is refused like a second push.
  testing::internal::CaptureStderr();
  EXPECT_EQ(PushRenderTarget(0), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "render target push: one is pushed already\n");
  EXPECT_EQ(*gPushedTarget, 0u);
  EXPECT_EQ(BoundFramebuffer(), uint32_t{Object(0).framebuffer});
}

TEST_F(RenderTargetTableTest, PushAndPopWithoutABaseLeaveTheBackBufferAndItsViewport) {
  MakeTarget(20, 16, 8);
  const std::array<int32_t, 4> back = Viewport();
  EXPECT_EQ(PushRenderTarget(Entry(20)), 1u);
  EXPECT_EQ(BoundFramebuffer(), uint32_t{Object(20).framebuffer});
  EXPECT_EQ(Viewport(), (std::array<int32_t, 4>{0, 0, 16, 8}));
  EXPECT_EQ(PopRenderTarget(), 1u);
  EXPECT_EQ(BoundFramebuffer(), 0u) << "nothing rebound";
  EXPECT_EQ(Viewport(), back);
}

TEST_F(RenderTargetTableTest, TwoCapturesWithoutAClearCopyOnce) {
  MakeTarget(2, 16, 8);
  // Drops the calls MakeTarget made, so what follows can only come from the capture.
  TakeTexts();
  CaptureRenderTargetEntry();
  EXPECT_FALSE(TakeTexts().empty()) << "the frame copied into entry 2";
  EXPECT_EQ(*gRenderTargetFlag, 1u);
  // The flag set by the first capture makes this one return without a copy; ClearRenderTargetFlag
  // is what allows the next.
  CaptureRenderTargetEntry();
  EXPECT_TRUE(TakeTexts().empty()) << "the second request shares the first copy";
  ClearRenderTargetFlag();
  EXPECT_EQ(*gRenderTargetFlag, 0u);
  CaptureRenderTargetEntry();
  EXPECT_FALSE(TakeTexts().empty());
}

TEST_F(RenderTargetTableTest, DepthBitsChooseTheDepthTextureAndTheReleaseDeletesWhatWasMade) {
  struct Case {
    int32_t depth_bits;
    uint32_t format_code;  // as the GL layer's table gives it for the internal format
    uint32_t texel_bytes;
  };
  // 16 bits give a depth texture of 2 bytes a texel, 24 bits one of 4, and 0 bits none at all.
  const Case cases[] = {{16, 0x1A220158, 2}, {24, 0x2DA00196, 4}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth_bits);
    MakeTarget(3, 16, 8, c.depth_bits);
    const RenderTarget& target = Object(3);
    // The entry was all zero, and a class word still at 0 shows that making a target does not run
    // the constructor.
    EXPECT_EQ(target.class_table, 0u) << "creation does not construct";
    EXPECT_EQ(target.width, 16);
    EXPECT_EQ(target.height, 8);
    EXPECT_EQ(target.color_format, render::kGlRgba8);
    EXPECT_EQ(target.depth_bits, c.depth_bits);
    EXPECT_EQ(target.creation_word, 1);
    EXPECT_EQ(target.texture_target, kRenderTargetTextureTarget);
    // The entry keeps its own copy of the colour texture's name beside the one in the object.
    EXPECT_EQ(EntryRecord(3).texture_name, target.color_texture);
    EXPECT_NE(render::glIsTexture(target.color_texture), 0u);
    EXPECT_EQ(Texture(target.color_texture).level_width[0], 16u);
    if (c.depth_bits != 0) {
      ASSERT_NE(target.depth_texture, 0u);
      // Bit 0x100 is masked out on both sides, so a difference there does not count: 0x1A220158 is
      // compared as 0x1A220058.
      EXPECT_EQ(Texture(target.depth_texture).format_code & ~0x100u, c.format_code & ~0x100u);
      EXPECT_EQ(Texture(target.depth_texture).texel_bytes, c.texel_bytes);
    } else {
      EXPECT_EQ(target.depth_texture, 0u);
    }
    EXPECT_EQ(BoundFramebuffer(), 0u) << "creation leaves the back buffer bound";

    const uint32_t framebuffer = target.framebuffer, color = target.color_texture, depth = target.depth_texture;
    ReleaseRenderTargetObject(ObjectAddress(3));
    EXPECT_EQ(render::glIsTexture(color), 0u);
    if (depth != 0u) {
      EXPECT_EQ(render::glIsTexture(depth), 0u);
    }
    EXPECT_EQ(uint32_t{target.framebuffer}, framebuffer) << "the names stay in the object";
    // Records are indexed by name less one, as name 0 is the back buffer; a clear top bit marks
    // the record as no longer in use.
    EXPECT_EQ(render::FramebufferState().records[framebuffer - 1].flags & 0x80000000u, 0u);
    // The release leaves the old names in the object, so the entry is zeroed by hand before the
    // next case makes its target here.
    std::memset(static_cast<void*>(&EntryRecord(3)), 0, sizeof(RenderTargetEntry));
  }
}

TEST_F(RenderTargetTableTest, ConstructionKeepsOnlyTheViewportAndTheRowConstructsAllTwentyOne) {
  RenderTarget& target = Object(5);
  // A non-zero fill shows which fields the constructor writes: those it sets read 0 or the class
  // address, the others still read 0xA5 bytes.
  std::memset(static_cast<void*>(&target), 0xA5, sizeof(RenderTarget));
  ConstructRenderTarget(ObjectAddress(5));
  EXPECT_EQ(target.class_table, kRenderTargetClass.address());
  EXPECT_EQ(kRenderTargetClass.address(), 0x8201A750u);
  EXPECT_EQ(target.framebuffer, 0u);
  EXPECT_EQ(target.texture_target, 0u);
  EXPECT_EQ(uint32_t(int32_t{target.saved_viewport[2]}), 0xA5A5A5A5u) << "the saved viewport is left";

  target.class_table = 0u;
  EXPECT_EQ(DeleteRenderTarget(ObjectAddress(5), 0), ObjectAddress(5));
  EXPECT_EQ(target.class_table, kRenderTargetClass.address()) << "the destructor stores its class again";

  // Every class word is cleared first, so a correct one afterwards can only come from the
  // construction of the row.
  for (RenderTargetEntry& entry : gRenderTargets->entries) entry.render_target.class_table = 0u;
  ConstructRenderTargetBank();
  for (uint32_t index = 0; index < kRenderTargetCount; ++index) {
    EXPECT_EQ(Object(index).class_table, kRenderTargetClass.address()) << index;
    // Cleared again so that the next loop sees what the destructors store and not what the
    // constructors left.
    Object(index).class_table = 0u;
  }
  DestructRenderTargetBank();
  for (uint32_t index = 0; index < kRenderTargetCount; ++index) {
    EXPECT_EQ(Object(index).class_table, kRenderTargetClass.address()) << index;
  }
}

TEST_F(RenderTargetTableTest, AnIncompleteFrameBufferIsLoggedAndTheTargetStillMade) {
  // The recorder has to exist before the target is made, since the message is logged during
  // creation.
  korvend::test::LogRecorder log;
  // A target without texels: the colour attachment has no storage.
  MakeTarget(4, 0, 0);
  EXPECT_NE(LoggedText(log).find("is incomplete"), std::string::npos) << LoggedText(log);
  EXPECT_NE(Object(4).framebuffer, 0u);
}

}  // namespace
}  // namespace korvend::screen_effects::test
