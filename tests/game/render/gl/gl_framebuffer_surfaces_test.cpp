// Frame-buffer surfaces: their size and EDRAM placement, the configuration
// options, and how attachment changes drop them.

#include "tests/game/render/gl/gl_framebuffer_fixture.h"

#include <gtest/gtest.h>

namespace korvend::render::test {
namespace {

using GlFramebufferSurfacesTest = GlFramebufferFixture;

// Puts a tile count into its field of the options word. A count of 0 leaves the field empty, which
// means "keep the tiling"; an untiled record is asked for with Tiles(1).
constexpr uint32_t Tiles(uint32_t count) { return count << kFramebufferOptionTileCountShift; }

// A requested size is rounded up to a multiple of 8 and held to the attachment's own 256 x 256:
// 100 becomes 104 and 300 becomes 256. Zero or a negative value asks for the attachment's full
// size, separately for width and height, so -5 x 1 gives 256 x 8.
TEST_F(GlFramebufferSurfacesTest, ASizeIsRoundedUpTo8AndNeverExceedsTheAttachment) {
  MakeTexture(1, 256, 256);
  uint32_t name = MakeFramebuffer(1);
  struct Case {
    int32_t width, height;
    uint32_t surface_width, surface_height;
  };
  for (const Case& c : {Case{100, 60, 104, 64}, Case{300, 256, 256, 256}, Case{0, 0, 256, 256},
                        Case{-5, 1, 256, 8}}) {
    SCOPED_TRACE(fmt::format("{} x {}", c.width, c.height));
    ConfigureFramebuffer(block(), name, c.width, c.height, 0);
    const GlFramebufferAttachment& color = record(name).color;
    EXPECT_EQ(color.surface_width, c.surface_width);
    EXPECT_EQ(color.surface_height, c.surface_height);
    EXPECT_EQ(color.surface_header.width, c.surface_width);
    EXPECT_EQ(color.surface_header.height, c.surface_height);
    EXPECT_EQ(color.surface_created, 1);
  }
}

// Several option bits act on the same state, and the rows fix which one wins: 0x1 (clear) beats
// 0x2 (set) for the variant, 0x20 beats 0x80 for colour resolves, 0x40 beats 0x100 for depth
// resolves, and 0x4 goes before 0x8 before 0x10 for the sample setting. With no variant or sample
// bit present, the record keeps that setting.
TEST_F(GlFramebufferSurfacesTest, OptionBitsSetTheVariantSamplesAndResolvesFirstOfEachPairWinning) {
  // Code 29 renders as 32, or 63 with the variant.
  MakeTexture(1, 64, 64, 0x1D);
  MakeTexture(2, 64, 64, 0x1D);
  uint32_t name = MakeFramebuffer(1, 2);
  constexpr uint32_t kVariant = kFramebufferFlagFormatVariant;
  constexpr uint32_t kColorOff = kFramebufferFlagColorResolveOff;
  constexpr uint32_t kDepthOff = kFramebufferFlagDepthResolveOff;
  struct Case {
    uint32_t options;
    uint32_t flags_before, flags_after;  // beside the in-use bit
    uint32_t multisample_before, multisample_after;
    uint32_t rt_format;
  };
  const Case cases[] = {
      {0x0, 0, 0, 0, 0, 32},
      {0x2, 0, kVariant, 0, 0, 63},
      {0x0, kVariant, kVariant, 0, 0, 63},
      {0x3, kVariant, 0, 0, 0, 32},
      {0x8, 0, 0, 0, 1, 32},
      {0x10, 0, 0, 0, 2, 32},
      {0x18, 0, 0, 0, 1, 32},
      {0x1C, 0, 0, 2, 0, 32},
      {0x0, 0, 0, 2, 2, 32},
      {0x80, 0, kColorOff, 0, 0, 32},
      {0xA0, kColorOff, 0, 0, 0, 32},
      {0x100, 0, kDepthOff, 0, 0, 32},
      {0x140, kDepthOff, 0, 0, 0, 32},
      {0x180, 0, kColorOff | kDepthOff, 0, 0, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("options 0x{:X}", c.options));
    GlFramebufferObject& r = record(name);
    // Flags and samples are written afresh for each row, so no row depends on the one before. The
    // assignment replaces the whole word, so the in-use bit has to be put back.
    r.flags = kFramebufferFlagInUse | c.flags_before;
    r.multisample = c.multisample_before;
    ConfigureFramebuffer(block(), name, 0, 0, c.options);
    EXPECT_EQ(r.flags, kFramebufferFlagInUse | c.flags_after);
    EXPECT_EQ(r.multisample, c.multisample_after);
    EXPECT_EQ(r.color.rt_format, c.rt_format);
    EXPECT_EQ(r.depth.rt_format, c.rt_format);
    EXPECT_EQ(r.color.surface_header.format, c.rt_format);
    EXPECT_EQ(r.depth.surface_header.multisample, c.multisample_after);
  }
}

TEST_F(GlFramebufferSurfacesTest, TilingFollowsTheCountAndACountOf0KeepsIt) {
  MakeTexture(1, 1280, 720);
  uint32_t name = MakeFramebuffer(1);
  GlFramebufferObject& r = record(name);
  constexpr uint32_t kTiled = kFramebufferFlagTiled;
  constexpr uint32_t kAlongX = kFramebufferFlagTilesAlongX;
  struct Case {
    const char* what;
    uint32_t options;
    int32_t count_after;
    uint32_t flags_after;  // tiling bits
    uint32_t first_tile_right, first_tile_bottom;
  };
  // The rows run in order on one record, and each starts from the tiling the row before left, so
  // they can't be reordered. The split is rounded up: 1280 / 3 is about 427 and gives a first
  // strip of 448, 720 / 2 = 360 gives 384, while 1280 / 2 = 640 stays as it is.
  const Case cases[] = {
      {"a fresh record with no count becomes untiled", 0, 1, 0, 1280, 720},
      {"three strips along x", Tiles(3) | kFramebufferOptionTilesAlongX, 3, kTiled | kAlongX, 448, 720},
      {"no count keeps the tiling, direction included", kFramebufferOptionTilesAlongY, 3, kTiled | kAlongX, 448,
       720},
      {"a count without a direction keeps the direction", Tiles(2), 2, kTiled | kAlongX, 640, 720},
      {"along y wins over along x", Tiles(2) | 0x600, 2, kTiled, 1280, 384},
      {"count 1 is untiled", Tiles(1) | kFramebufferOptionTilesAlongX, 1, 0, 1280, 720},
      {"no count on an untiled record stays untiled", 0, 1, 0, 1280, 720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigureFramebuffer(block(), name, 0, 0, c.options);
    EXPECT_EQ(r.tile_count, c.count_after);
    EXPECT_EQ(r.flags & (kTiled | kAlongX), c.flags_after);
    EXPECT_EQ(r.tile_rects[0].right, c.first_tile_right);
    EXPECT_EQ(r.tile_rects[0].bottom, c.first_tile_bottom);
    EXPECT_EQ(r.color.surface_header.width, c.first_tile_right) << "the surface holds the first tile";
    EXPECT_EQ(r.color.surface_header.height, c.first_tile_bottom);
  }
}

// Both surfaces are sized for the first tile and stacked in EDRAM. Here that tile is 1280 x 384;
// 1280 / 80 = 16 and 384 / 16 = 24, so colour takes 384 units from base 0 and depth starts at unit
// 384. The base counts units, the size counts bytes.
TEST_F(GlFramebufferSurfacesTest, TheDepthSurfaceFollowsTheColourSurfaceInEdram) {
  MakeTexture(1, 1280, 720);
  MakeTexture(2, 1280, 720);
  uint32_t name = MakeFramebuffer(1, 2);
  ConfigureFramebuffer(block(), name, 0, 0, Tiles(2) | kFramebufferOptionTilesAlongY);
  const GlFramebufferObject& r = record(name);
  ASSERT_EQ(r.tile_count, 2);
  // The last tile takes what remains, rows 384 to 720, which is 336 and less than the first. A
  // surface sized for the first tile therefore holds either.
  EXPECT_EQ((std::array<uint32_t, 4>{r.tile_rects[1].left, r.tile_rects[1].top, r.tile_rects[1].right,
                                     r.tile_rects[1].bottom}),
            (std::array<uint32_t, 4>{0, 384, 1280, 720}));
  const xg::SurfaceHeader& color = r.color.surface_header;
  const xg::SurfaceHeader& depth = r.depth.surface_header;
  EXPECT_EQ(color.edram_base, 0u);
  // 16 x 24 tiles of 80 x 16 pixels.
  EXPECT_EQ(color.edram_size, 16u * 24u * xg::kEdramUnitBytes);
  EXPECT_EQ(depth.edram_base, 16u * 24u);
  for (const xg::SurfaceHeader* header : {&color, &depth}) {
    EXPECT_EQ(header->width, 1280u);
    EXPECT_EQ(header->height, 384u);
  }
  EXPECT_EQ(r.depth.surface_width, 1280u);
  EXPECT_EQ(r.depth.surface_height, 720u);
  EXPECT_EQ(r.depth.surface_created, 1);

  // Without a colour attachment there are no surfaces at all.
  uint32_t depth_only = Gen(1)[0];
  glBindFramebufferOES(kGlFramebufferTarget, depth_only);
  glFramebufferTexture2DOES(kGlFramebufferTarget, kGlDepthAttachment, kTextureTarget2D, 2, 0);
  glBindFramebufferOES(kGlFramebufferTarget, 0);
  // Drops the calls recorded so far, so the comparison below sees those of the next bind alone.
  TakeTexts();
  glBindFramebufferOES(kGlFramebufferTarget, depth_only);
  EXPECT_EQ(record(depth_only).depth.surface_created, 0);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{SetTarget(0), SetDepth(0)}));
  glBindFramebufferOES(kGlFramebufferTarget, 0);
}

// Surfaces are created on bind and dropped on an attachment change. Both go even when one
// attachment changed, and the depth surface's base depends on the size of the colour surface.
TEST_F(GlFramebufferSurfacesTest, AttachmentChangesDropBothSurfacesUnlessIgnored) {
  MakeTexture(1, 128, 64);
  MakeTexture(2, 128, 64);
  uint32_t name = MakeFramebuffer(1, 2);
  GlFramebufferObject& r = record(name);
  glBindFramebufferOES(kGlFramebufferTarget, name);
  ASSERT_EQ(r.color.surface_created, 1);
  ASSERT_EQ(r.depth.surface_created, 1);
  EXPECT_EQ(r.color.attach_width, 128u);
  EXPECT_EQ(r.color.attach_height, 64u);

  // Texture 3 is in use but has no storage; 4 is not in use: both change nothing.
  TextureState().records[2].flags = kTextureFlagInUse;
  for (uint32_t texture : {3u, 4u}) {
    glFramebufferTexture2DOES(kGlFramebufferTarget, kGlColorAttachment0, kTextureTarget2D, texture, 0);
    EXPECT_EQ(r.color.texture, TextureRecordReference(&TextureState().records[0]));
    EXPECT_EQ(r.color.surface_created, 1);
  }
  // An unknown attachment point changes nothing either.
  glFramebufferTexture2DOES(kGlFramebufferTarget, 0x8CF0, kTextureTarget2D, 1, 0);
  EXPECT_EQ(r.depth.surface_created, 1);

  // Detaching the depth texture drops both surfaces; the next bind re-creates the colour one.
  glFramebufferTexture2DOES(kGlFramebufferTarget, kGlStencilAttachment, kTextureTarget2D, 0, 0);
  EXPECT_EQ(r.depth.attached, 0);
  EXPECT_EQ(r.depth.texture, 0u);
  EXPECT_EQ(r.color.surface_created, 0);
  EXPECT_EQ(r.depth.surface_created, 0);
  // The name is bound already, yet binding it again must re-create the colour surface; returning
  // early for an unchanged name would leave the record without one.
  glBindFramebufferOES(kGlFramebufferTarget, name);
  EXPECT_EQ(r.color.surface_created, 1);
  EXPECT_EQ(r.depth.surface_created, 0);

  // A cube face attached at level 1 records its face and level size.
  GlTextureObject& cube = TextureState().records[0];
  cube.level_width[1] = 64u;
  cube.level_height[1] = 32u;
  // The face number is the target's distance from the first cube face, here 4, and the level picks
  // the entry of level_width and level_height.
  glFramebufferTexture2DOES(kGlFramebufferTarget, 0x8CE3, kTextureTargetCubeFace0 + 4, 1, 1);
  EXPECT_EQ(r.color.face, 4u);
  EXPECT_EQ(r.color.level, 1u);
  EXPECT_EQ(r.color.attach_width, 64u);
  EXPECT_EQ(r.color.attach_height, 32u);
  glBindFramebufferOES(kGlFramebufferTarget, 0);
}

// While a frame buffer is bound its surfaces are set on the device, so a new size or tiling is
// ignored until it is unbound. A call for name 0 leaves the record alone too.
TEST_F(GlFramebufferSurfacesTest, ConfiguringARecordTheDeviceRendersToDoesNothing) {
  MakeTexture(1, 128, 128);
  uint32_t name = MakeFramebuffer(1);
  glBindFramebufferOES(kGlFramebufferTarget, name);
  GlFramebufferObject before = record(name);
  ConfigureFramebuffer(block(), name, 64, 64, Tiles(2) | 0x8);
  ConfigureFramebuffer(block(), 0, 64, 64, Tiles(2) | 0x8);
  EXPECT_EQ(std::memcmp(&record(name), &before, sizeof(before)), 0);
  glBindFramebufferOES(kGlFramebufferTarget, 0);

  glRenderbufferStorageOES(name, 64, 64, Tiles(2) | 0x8);
  EXPECT_EQ(record(name).tile_count, 2) << "once unbound it takes the configuration";
  EXPECT_EQ(record(name).color.surface_width, 64u);
}

}  // namespace
}  // namespace korvend::render::test
