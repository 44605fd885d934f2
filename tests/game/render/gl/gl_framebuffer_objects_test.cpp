// Frame-buffer objects as call logs: binding, switching and unbinding
// records, tiled passes, the resolves into the attached textures, and the
// status answers.

#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_framebuffer_resolve.h"
#include "game/render/gl/gl_gpu_lock.h"
#include "platform/d3d/resource.h"
#include "tests/game/render/gl/gl_framebuffer_fixture.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

namespace korvend::render::test {
namespace {

// Options word for glRenderbufferStorageOES: the tile count sits in a shifted field beside the
// flag for the direction.
constexpr uint32_t kTwoTilesAlongY = (2u << kFramebufferOptionTileCountShift) | kFramebufferOptionTilesAlongY;

class GlFramebufferObjectsTest : public GlFramebufferFixture {
 protected:
  // Builds the text the recorder writes for one resolve. Source, point and clear come in as text
  // because the last two can be "none". Level and slice are fixed at 0, which is all these tests
  // attach.
  static std::string Resolve(uint32_t flags, const std::string& source, uint32_t texture, const std::string& point,
                             const std::string& clear, float depth, uint32_t stencil) {
    return fmt::format(
        "Resolve(args={{flags {}, source {}, destination {}, point {}, level 0, slice 0, clear {}, depth {}, "
        "stencil {}}})",
        d3d::FormatArgument(flags), source, d3d::FormatArgument(texture), point, clear, depth, stencil);
  }
  // An untiled resolve has no destination point and no clear values, so depth and stencil are 0.
  static std::string UntiledResolve(uint32_t flags, const std::string& source, uint32_t texture) {
    return Resolve(flags, source, texture, "none", "none", 0.0f, 0);
  }
  // Reads the count straight from the resource's header in guest memory, which neither changes it
  // nor adds a call to the log.
  static uint32_t ReferenceCount(uint32_t resource) {
    return GuestRecord<d3d::D3DResourceHeader>(resource)->reference_count;
  }
};

TEST_F(GlFramebufferObjectsTest, BindingZeroWithNothingBoundCallsNothing) {
  glBindFramebufferOES(kGlFramebufferTarget, 0);
  EXPECT_EQ(TakeTexts(), std::vector<std::string>{});
  // Nothing was replaced, so there must be no saved surface that a later unbind could put back.
  EXPECT_EQ(block().saved_color_surface, 0u);
}

TEST_F(GlFramebufferObjectsTest, SwitchingRecordsResolvesEachAndUnbindingRestoresTheBackBuffer) {
  MakeTexture(1, 256, 128);
  MakeTexture(2, 64, 64);
  uint32_t a = MakeFramebuffer(1);
  uint32_t b = MakeFramebuffer(2);
  // MakeFramebuffer leaves its record unbound, so the device is back on the back buffer here and
  // these are the surfaces a bind has to save.
  uint32_t back_color = device().render_targets[0];
  uint32_t back_depth = device().depth_stencil;
  ASSERT_NE(back_color, 0u);
  uint32_t color_references = ReferenceCount(back_color);
  TakeTexts();

  glBindFramebufferOES(kGlFramebufferTarget, a);
  EXPECT_EQ(block().bound_framebuffer, Reference(a));
  EXPECT_EQ(block().saved_color_surface, back_color);
  EXPECT_EQ(block().saved_depth_surface, back_depth);
  glBindFramebufferOES(kGlFramebufferTarget, b);
  // The save happens only on the step from no record to a record. If it were repeated here, the
  // surface of a would be saved and the last unbind would restore that instead of the back buffer.
  EXPECT_EQ(block().saved_color_surface, back_color) << "switching records keeps the saved surfaces";
  EXPECT_EQ(record(a).color.rendered, 0);
  glBindFramebufferOES(kGlFramebufferTarget, 0);
  // The resolve of a comes before the surface of b is set, because a resolve copies from the
  // render target that is current. Neither record has a depth texture, so each bind sets depth to
  // 0.
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{
                             SetTarget(ColorSurface(a)),
                             SetDepth(0),
                             TileOrigin(0, 0),
                             UntiledResolve(0, "{0, 0, 256, 128}", TextureHandle(1)),
                             SetTarget(ColorSurface(b)),
                             SetDepth(0),
                             TileOrigin(0, 0),
                             UntiledResolve(0, "{0, 0, 64, 64}", TextureHandle(2)),
                             SetTarget(back_color),
                             SetDepth(back_depth),
                         }));
  EXPECT_EQ(block().bound_framebuffer, 0u);
  EXPECT_EQ(block().saved_color_surface, 0u);
  EXPECT_EQ(block().saved_depth_surface, 0u);
  // Saving takes a reference on the back buffer's surface. Without the release on unbind, the
  // count would grow with every pass through a record.
  EXPECT_EQ(ReferenceCount(back_color), color_references) << "the saved reference is released";
  EXPECT_EQ(record(b).color.rendered, 0);
}

TEST_F(GlFramebufferObjectsTest, RebindingTheBoundRecordOnlySetsItsSurfacesAgain) {
  MakeTexture(1, 128, 128);
  MakeTexture(2, 128, 128);
  uint32_t name = MakeFramebuffer(1, 2);
  glRenderbufferStorageOES(name, 0, 0, kTwoTilesAlongY);
  glBindFramebufferOES(kGlFramebufferTarget, name);
  TakeTexts();
  glBindFramebufferOES(kGlFramebufferTarget, name);
  // The pass opened by the first bind goes on: there is no resolve and no second
  // BeginFrameBufferSetup.
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{SetTarget(ColorSurface(name)), SetDepth(DepthSurface(name))}));
  glBindFramebufferOES(kGlFramebufferTarget, 0);
}

TEST_F(GlFramebufferObjectsTest, ATiledRecordOpensAPassPerTileAndFinishesDepthThenColour) {
  MakeTexture(1, 1280, 720);
  MakeTexture(2, 1280, 720);
  uint32_t name = MakeFramebuffer(1, 2);
  // Width and height are passed as 0, yet the tiles below cover 1280 x 720, the size of the
  // attached textures.
  glRenderbufferStorageOES(name, 0, 0, kTwoTilesAlongY);
  uint32_t back_color = device().render_targets[0];
  uint32_t back_depth = device().depth_stencil;
  // What an earlier clear of a tiled record left; the pass opens with it.
  block().clear_color_rgba[0] = 0.5f;
  block().clear_color_rgba[3] = 1.0f;
  block().clear_depth_value = 1.0f;
  block().clear_stencil_value = 3u;
  TakeTexts();

  glBindFramebufferOES(kGlFramebufferTarget, name);
  EXPECT_NE(record(name).flags & kFramebufferFlagTiledPassOpen, 0u);
  // Each tile owns two mask bits, so tile 0 flushes with 3 and tile 1 with 12, and a flush with 0
  // ends the sequence. The origin constant is set between a tile's flush and the next one, so each
  // tile gets its own top left corner. The edge at 384 is 360 rounded up to a multiple of 32.
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{
                             SetTarget(ColorSurface(name)),
                             SetDepth(DepthSurface(name)),
                             "BeginFrameBufferSetup(args={flags 1, clear (0.5, 0, 0, 1), depth 1, stencil 3}, "
                             "tiles=[{0, 0, 1280, 384}, {0, 384, 1280, 720}])",
                             Flush(3),
                             TileOrigin(0, 0),
                             Flush(12),
                             TileOrigin(0, 384),
                             Flush(0),
                         }));

  // The clear recorded while bound (opaque green, depth 0.5, stencil 9) is
  // carried out by the colour resolves.
  GlTrackedRenderState& values = RenderState().tracked;
  // Alpha is the top byte, then red, green and blue, so this word becomes (0, 1, 0, 1) in the
  // resolve.
  values.clear_color_packed = 0xFF00FF00u;
  values.clear_depth = 0.5f;
  values.clear_stencil = 9;
  glClear(0x4500);
  TakeTexts();
  // With the tiled pass open the clear is kept as flags in the block, to be used when the record
  // is unbound.
  EXPECT_EQ(block().clear_flags, 0x300u);
  glBindFramebufferOES(kGlFramebufferTarget, 0);
  std::string clear = "(0, 1, 0, 1)";
  // Depth is copied out first, since the clear flags travel with the colour resolve that follows.
  // Only the first colour resolve carries 0x300 and the second is sent with 0. Each destination
  // point is the tile's top left corner, so the second tile lands at row 384 of the texture.
  EXPECT_EQ(TakeTexts(),
            (std::vector<std::string>{
                Flush(3),
                Resolve(4, "{0, 0, 1280, 384}", TextureHandle(2), "(0, 0)", clear, 0.5f, 9),
                Flush(12),
                Resolve(4, "{0, 384, 1280, 720}", TextureHandle(2), "(0, 384)", clear, 0.5f, 9),
                Flush(0),
                Flush(3),
                Resolve(0x300, "{0, 0, 1280, 384}", TextureHandle(1), "(0, 0)", clear, 0.5f, 9),
                Flush(12),
                Resolve(0, "{0, 384, 1280, 720}", TextureHandle(1), "(0, 384)", clear, 0.5f, 9),
                Flush(0),
                "ResolveWithState(flags=0, depth=0)",
                SetTarget(back_color),
                SetDepth(back_depth),
            }));
  EXPECT_EQ(record(name).flags & kFramebufferFlagTiledPassOpen, 0u);
  // The recorded clear is used up, so the next record to be unbound does not clear again.
  EXPECT_EQ(block().clear_flags, 0u);
  EXPECT_EQ(device().tiled_pass_open, 0u);
}

TEST_F(GlFramebufferObjectsTest, InLockedModeAnOpenTiledPassHoldsOneMoreLockLevel) {
  MakeTexture(1, 256, 256);
  uint32_t name = MakeFramebuffer(1);
  glRenderbufferStorageOES(name, 0, 0, kTwoTilesAlongY);
  EnableGpuLocking();
  glBindFramebufferOES(kGlFramebufferTarget, name);
  // The pass spans several GL calls, so the level taken by the bind has to outlast it. The unbind
  // that closes the pass gives it back.
  EXPECT_EQ(state().lock_depth, 1) << "the device stays with this thread while the pass is open";
  EXPECT_EQ(CurrentDevice(), DeviceGlobals().parked_device);
  glBindFramebufferOES(kGlFramebufferTarget, 0);
  EXPECT_EQ(state().lock_depth, 0);
  EXPECT_EQ(CurrentDevice(), 0u);
  DisableGpuLocking();

  // An untiled record takes no extra level.
  glRenderbufferStorageOES(name, 0, 0, 1u << kFramebufferOptionTileCountShift);
  EnableGpuLocking();
  glBindFramebufferOES(kGlFramebufferTarget, name);
  EXPECT_EQ(state().lock_depth, 0);
  glBindFramebufferOES(kGlFramebufferTarget, 0);
  DisableGpuLocking();
}

TEST_F(GlFramebufferObjectsTest, DeletingTheBoundTiledRecordUnbindsItFirst) {
  MakeTexture(1, 256, 256);
  uint32_t name = MakeFramebuffer(1);
  glRenderbufferStorageOES(name, 0, 0, kTwoTilesAlongY);
  uint32_t back_color = device().render_targets[0];
  EnableGpuLocking();
  glBindFramebufferOES(kGlFramebufferTarget, name);
  // Makes sure the delete below really starts with a pass open and its lock level held; otherwise
  // the checks for 0 would prove nothing.
  ASSERT_EQ(state().lock_depth, 1);
  // The record has to be unbound before it is cleared, because closing the pass and giving back
  // the lock level depend on its flags and tiles.
  Delete({name});
  EXPECT_EQ(state().lock_depth, 0) << "the open pass gave its lock level back";
  EXPECT_EQ(CurrentDevice(), 0u);
  DisableGpuLocking();
  EXPECT_EQ(block().bound_framebuffer, 0u);
  EXPECT_EQ(device().tiled_pass_open, 0u);
  EXPECT_EQ(device().render_targets[0], back_color);
  EXPECT_EQ(record(name).flags, 0u);
}

TEST_F(GlFramebufferObjectsTest, ResolvesOffCopyNothing) {
  MakeTexture(1, 128, 128);
  MakeTexture(2, 128, 128);
  uint32_t name = MakeFramebuffer(1, 2);
  // Colour and depth textures are both attached, so without these option bits the unbind would
  // resolve each of them.
  glRenderbufferStorageOES(name, 0, 0, 0x180);
  glBindFramebufferOES(kGlFramebufferTarget, name);
  glBindFramebufferOES(kGlFramebufferTarget, 0);
  // The search is for part of a text, so it also catches ResolveWithState.
  for (const std::string& text : TakeTexts()) EXPECT_EQ(text.find("Resolve"), std::string::npos) << text;
}

TEST_F(GlFramebufferObjectsTest, OnlyAGroupCreatedRenderedAndAttachedToStorageIsResolved) {
  MakeTexture(1, 128, 64);
  uint32_t name = Gen(1)[0];
  GlFramebufferObject& r = record(name);
  TakeTexts();
  // The record is never bound here. Its tile count and rectangle are filled in by hand, so that
  // ResolveFramebufferTiles can be called on its own.
  r.tile_count = 1;
  r.tile_rects[0] = GlTileRect{0u, 0u, 128u, 64u};
  struct Case {
    uint8_t created, rendered;
    uint32_t texture;
    bool resolved;
  };
  // The first row meets every condition and each later row breaks exactly one, so a failure points
  // to the check concerned.
  const Case cases[] = {
      {1, 1, 1, true}, {0, 1, 1, false}, {1, 0, 1, false}, {1, 1, 0, false}, {1, 1, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("created {} rendered {} texture {}", c.created, c.rendered, c.texture));
    r.color.surface_created = c.created;
    r.color.rendered = c.rendered;
    // Texture 3 is a record without storage (deleted after it was attached).
    r.color.texture = c.texture != 0 ? TextureRecordReference(&TextureState().records[c.texture - 1]) : 0u;
    ResolveFramebufferTiles(block(), 0x300, &r, &r.color);
    std::vector<std::string> expected;
    // With a single tile the caller's flags reach the resolve unchanged, and there is no point or
    // clear in its arguments.
    if (c.resolved) expected.push_back(UntiledResolve(0x300, "{0, 0, 128, 64}", TextureHandle(1)));
    EXPECT_EQ(TakeTexts(), expected);
  }
  // A missing record or a missing attachment group is accepted and leads to no call.
  ResolveFramebufferTiles(block(), 0, nullptr, &r.color);
  ResolveFramebufferTiles(block(), 0, &r, nullptr);
  EXPECT_EQ(TakeTexts(), std::vector<std::string>{});
}

TEST_F(GlFramebufferObjectsTest, StatusAnswersFollowTheBoundRecordsAttachments) {
  MakeTexture(1, 64, 64);
  MakeTexture(2, 64, 64);
  uint32_t complete = MakeFramebuffer(1, 2);
  uint32_t empty = Gen(1)[0];
  uint32_t depth_only = Gen(1)[0];
  glBindFramebufferOES(kGlFramebufferTarget, depth_only);
  glFramebufferTexture2DOES(kGlFramebufferTarget, kGlDepthAttachment, kTextureTarget2D, 2, 0);
  glBindFramebufferOES(kGlFramebufferTarget, 0);

  // With no record bound the back buffer is the target, and that counts as complete.
  EXPECT_EQ(glCheckFramebufferStatusOES(kGlFramebufferTarget), kGlFramebufferComplete) << "nothing bound";
  // A wrong target gives 0, which is none of the status codes.
  EXPECT_EQ(glCheckFramebufferStatusOES(0), 0u);
  struct Case {
    uint32_t name;
    uint32_t status;
  };
  // A record with only a depth texture gets the same answer as an empty one: the colour attachment
  // is required.
  for (const Case& c : {Case{complete, kGlFramebufferComplete}, Case{empty, kGlFramebufferMissingAttachment},
                        Case{depth_only, kGlFramebufferMissingAttachment}}) {
    SCOPED_TRACE(c.name);
    glBindFramebufferOES(kGlFramebufferTarget, c.name);
    EXPECT_EQ(glCheckFramebufferStatusOES(kGlFramebufferTarget), c.status);
    EXPECT_EQ(glCheckFramebufferStatusOES(0x8D41), 0u);
    glBindFramebufferOES(kGlFramebufferTarget, 0);
  }

  // The depth texture deleted while attached: its attachment has no storage.
  uint32_t names = Words(1);
  GuestRecord<be_u32>(names)[0] = 2;
  // The record still refers to texture 2, so the attachment is not missing but incomplete, and the
  // status differs from the cases above.
  glDeleteTextures(1, names);
  glBindFramebufferOES(kGlFramebufferTarget, complete);
  EXPECT_EQ(glCheckFramebufferStatusOES(kGlFramebufferTarget), kGlFramebufferIncompleteAttachment);
  glBindFramebufferOES(kGlFramebufferTarget, 0);
}

TEST_F(GlFramebufferObjectsTest, OutOfRangeNamesAndLevelsAreIgnoredAndLogged) {
  MakeTexture(1, 64, 64);
  uint32_t name = MakeFramebuffer(1);
  // A copy of the record, not a reference, so later changes cannot alter the values compared
  // against.
  GlFramebufferObject before = record(name);
  // Created after the valid set-up calls, so the list at the end holds messages from the calls
  // below only.
  korvend::test::LogRecorder log;

  glBindFramebufferOES(kGlFramebufferTarget, 65);
  ConfigureFramebuffer(block(), 65, 32, 32, 0);
  EXPECT_EQ(block().bound_framebuffer, 0u);
  glBindFramebufferOES(kGlFramebufferTarget, name);
  TakeTexts();
  // 1201 and 13 are the first values past their limits of 1200 and 12, which would catch a check
  // that is off by one.
  glFramebufferTexture2DOES(kGlFramebufferTarget, kGlColorAttachment0, kTextureTarget2D, 1201, 0);
  glFramebufferTexture2DOES(kGlFramebufferTarget, kGlColorAttachment0, kTextureTarget2D, 1, 13);
  EXPECT_EQ(record(name).color.texture, before.color.texture);
  // Attaching normally replaces the surface, so the range checks must come before the old one is
  // dropped.
  EXPECT_EQ(record(name).color.surface_created, 1) << "an ignored attachment drops no surface";
  glBindFramebufferOES(kGlFramebufferTarget, 0);
  // The whole list is compared, so each refused call must warn exactly once and the valid binds in
  // between must not warn.
  EXPECT_EQ(log.Texts("render", spdlog::level::warn),
            (std::vector<std::string>{
                "glBindFramebufferOES: frame-buffer name 65 is above 64; ignored",
                "ConfigureFramebuffer: frame-buffer name 65 is above 64; ignored",
                "glFramebufferTexture2DOES: texture name 1201 is above 1200; ignored",
                "glFramebufferTexture2DOES: level 13 is above 12; ignored",
            }));
}

}  // namespace
}  // namespace korvend::render::test
