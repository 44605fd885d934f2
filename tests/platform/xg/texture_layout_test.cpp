/*
 * Checks texture sizing twice: first through the pure layout functions, then through the XG calls
 * that fill texture headers in guest memory. The layout tests take a format to its texel size and
 * derive row bytes, pitch, slice size and level offset from it. The header tests fill a record,
 * give it an address and ask where each level lands, so fill, address and query have to come in
 * that order. Headers sit at fixed guest addresses in a region that is zeroed before every header
 * test.
 */
#include "platform/xg/texture_calls.h"
#include "platform/xg/texture_format.h"
#include "platform/xg/texture_layout.h"
#include "tests/platform/xg/xg_test_memory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace korvend::xg {
namespace {

using test::XgMemoryTest;

// Each row gives the expected numbers for one level of a one-slice texture. The pitch is the row
// size rounded up to a multiple of 256: 132 bytes become 256, 1600 become 1792 (7 x 256), and 5120
// stays as it is.
TEST(TextureLayoutTest, TexelSizesAndPitchesPerFormat) {
  struct Case {
    uint32_t format_code;
    uint32_t width;
    uint32_t height;
    uint32_t level;
    uint32_t bytes;      // per texel or block
    uint32_t row_bytes;
    uint32_t rows;
    uint32_t pitch;
  };
  // Block formats count 4 x 4 blocks, not texels. A 30 x 30 DXT3 level has 8 blocks across and 8
  // down, since 30 / 4 rounds up, which makes 8 x 16 = 128 bytes a row.
  const Case cases[] = {
      {0x04900002, 100, 10, 0, 1, 100, 10, 256},     // 8
      {0x28000002, 300, 10, 0, 1, 300, 10, 512},     // 8, past one pitch unit
      {0x2A200003, 64, 64, 0, 2, 128, 64, 256},      // 1_5_5_5
      {0x1A20000F, 64, 64, 1, 2, 64, 32, 256},       // 4_4_4_4, level 1
      {0x1A200006, 1280, 720, 0, 4, 5120, 720, 5120},  // 8_8_8_8: already a multiple
      {0x18280186, 1280, 720, 3, 4, 640, 90, 768},   // tiled bit does not change the size
      {0x2D04000A, 16, 16, 0, 2, 32, 16, 256},       // 8_8
      {0x2DA00196, 33, 7, 0, 4, 132, 7, 256},        // 24_8 depth
      {0x1A220158, 640, 360, 0, 2, 1280, 360, 1280}, // 16 depth
      {0x2A200012, 64, 64, 0, 8, 128, 16, 256},      // DXT1: 16 x 16 blocks
      {0x1A200012, 64, 64, 5, 8, 8, 1, 256},         // DXT1 level 5 (2 x 2): one block
      {0x1A200013, 30, 30, 0, 16, 128, 8, 256},      // DXT3: partial blocks count whole
      {0x1A200014, 256, 128, 0, 16, 1024, 32, 1024}, // DXT5
      {0x0802AA9C, 100, 100, 0, 4, 400, 100, 512},   // 16_16 expanded
      {0x1A22AB5D, 128, 128, 0, 8, 1024, 128, 1024}, // 16_16_16_16 expanded
      {0x1A22AB60, 100, 1, 0, 8, 800, 1, 1024},      // its point-filtered view
      {0x2DA2ABA4, 10, 10, 0, 4, 40, 10, 256},       // 32 float
      {0x1A22ABA6, 100, 4, 0, 16, 1600, 4, 1792},    // 32_32_32_32 float
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("format 0x{:08X} {} x {} level {}", c.format_code, c.width, c.height, c.level));
    std::optional<TexelFormat> format = FindTexelFormat(FormatNumber(c.format_code));
    // Has to be an ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(format->bytes, c.bytes);
    // The level count is one more than the level index, so that the level laid out next belongs to
    // a chain that passes the shape check.
    ASSERT_EQ(CheckTextureShape(*format, c.width, c.height, 1, c.level + 1), "");
    LevelLayout layout = ComputeLevelLayout(*format, c.width, c.height, 1, c.level);
    EXPECT_EQ(layout.row_bytes, c.row_bytes);
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_EQ(layout.pitch, c.pitch);
  }
  // A number with no format gives an empty optional, not a default size.
  EXPECT_FALSE(FindTexelFormat(0x07).has_value());
}

TEST(TextureLayoutTest, LevelsFollowEachOtherOnPageBoundaries) {
  TexelFormat rgba{4, false};
  // A 64 x 64 cube: level 0 faces of 64 rows x 256 bytes (16 KiB), level 1
  // faces of 32 x 256 (8 KiB), level 2 faces of 16 x 256 (4 KiB), level 3
  // faces of 8 x 256 (2 KiB, rounded up to a page).
  const uint32_t face_sizes[] = {0x4000, 0x2000, 0x1000, 0x1000};
  // Running sum of all earlier levels, each with six faces. The levels start at 0, 0x18000,
  // 0x24000 and 0x2A000.
  uint32_t offset = 0;
  for (uint32_t level = 0; level < 4; ++level) {
    LevelLayout layout = ComputeLevelLayout(rgba, 64, 64, 6, level);
    EXPECT_EQ(layout.offset, offset) << "level " << level;
    EXPECT_EQ(layout.slice_size, face_sizes[level]) << "level " << level;
    offset += 6 * face_sizes[level];
  }
  // After the loop the sum is the end of the last level, 0x30000, so the total size has to include
  // the page rounding of level 3 as well.
  EXPECT_EQ(TextureDataSize(rgba, 64, 64, 6, 4), offset);
}

// CheckTextureShape answers an empty string for a good shape and the reason for a bad one, so
// these texts are part of what the test fixes.
TEST(TextureLayoutTest, RefusesShapesItCannotLayOut) {
  TexelFormat rgba{4, false};
  EXPECT_EQ(CheckTextureShape(rgba, 0, 16, 1, 1), "width 0 is outside 1..8192");
  EXPECT_EQ(CheckTextureShape(rgba, 16, 8193, 1, 1), "height 8193 is outside 1..8192");
  // The longer side sets the chain length: 16 x 4 goes 16, 8, 4, 2, 1, which is five levels,
  // although the height reaches 1 after three.
  EXPECT_EQ(CheckTextureShape(rgba, 16, 4, 1, 6), "level count 6 is outside 1..5 for 16 x 4");
  EXPECT_EQ(CheckTextureShape(rgba, 16, 4, 1, 0), "level count 0 is outside 1..5 for 16 x 4");
  // Both sides are at their limit and pass, so only the total refuses this shape: 8192 x 8192 x 16
  // x 6 is 6442450944. The sum has to be made in 64 bits, or it would wrap and look small enough.
  EXPECT_EQ(CheckTextureShape(TexelFormat{16, false}, 8192, 8192, 6, 1),
            "texel data of 6442450944 bytes does not fit in 32 bits");
}

class TextureHeaderTest : public XgMemoryTest {
 protected:
  // Returns a reference into guest memory, so a header read through it shows what the latest call
  // wrote.
  TextureHeader& Header(uint32_t address = kHeader) { return *GuestRecord<TextureHeader>(address); }
};

TEST_F(TextureHeaderTest, HeaderFlagsFillAnswersTheTexelBytesAndPlacesLevels) {
  // 256 x 128 RGBA8 with 3 levels: 128 KiB + 32 KiB + 8 KiB.
  uint32_t size = XGSetTextureHeaderFlags(256, 128, 3, 0, 0x1A200006, 0, kLayoutSeparateLevels, 0,
                                          kContiguousMipOffset, 0, GuestPtr<TextureHeader>(kHeader));
  // Level 0 is 128 rows of 1024 bytes, level 1 is 64 rows of 512 and level 2 is 32 rows of 256,
  // 0x2A000 in all.
  EXPECT_EQ(size, 0x20000u + 0x8000u + 0x2000u);
  TextureHeader& header = Header();
  EXPECT_EQ(header.common.get(), kKindTexture);
  EXPECT_EQ(header.format.get(), 0x1A200006u);
  EXPECT_EQ(header.width.get(), 256u);
  EXPECT_EQ(header.height.get(), 128u);
  EXPECT_EQ(header.depth.get(), 1u);
  EXPECT_EQ(header.levels.get(), 3u);
  // Works from the header alone, so the stored fields must be enough to find the size that the
  // fill answered.
  EXPECT_EQ(HeaderDataSize(header), size);

  // The fill takes no address. With kContiguousMipOffset the later levels follow level 0, so
  // setting one address places the whole chain: level 2 is at 0x20000 + 0x8000 = 0x28000.
  XGSetResourceAddress(GuestPtr<TextureHeader>(kHeader), kTexels);
  EXPECT_EQ(HeaderLevelAddress(header, 0, 0), kTexels);
  EXPECT_EQ(HeaderLevelAddress(header, 0, 1), kTexels + 0x20000);
  EXPECT_EQ(HeaderLevelAddress(header, 0, 2), kTexels + 0x28000);

  // The reference is taken before the call fills the record. That works because it points at the
  // guest bytes themselves.
  TextureLevelTiling& tiling = *GuestRecord<TextureLevelTiling>(kRecord);
  XGGetTextureLevelTiling(GuestPtr<TextureHeader>(kHeader), 2, GuestPtr<TextureLevelTiling>(kRecord));
  EXPECT_EQ(tiling.row_pitch.get(), 256u);
  EXPECT_EQ(tiling.row_bytes.get(), 256u);
  EXPECT_EQ(tiling.rows.get(), 32u);
  EXPECT_EQ(tiling.width.get(), 64u);
  EXPECT_EQ(tiling.height.get(), 32u);
}

TEST_F(TextureHeaderTest, CubeAndLineHeadersHaveTheirShape) {
  uint32_t cube = XGSetCubeTextureHeader(64, 2, 0, 0x1A200006, 0, 0, kContiguousMipOffset,
                                         GuestPtr<TextureHeader>(kHeader));
  EXPECT_EQ(cube, 6 * 0x4000u + 6 * 0x2000u);
  EXPECT_EQ(Header().common.get(), kKindCubeTexture);
  // A cube keeps its face count in the depth field.
  EXPECT_EQ(Header().depth.get(), 6u);
  XGSetResourceAddress(GuestPtr<TextureHeader>(kHeader), kTexels);
  // All six faces of a level come before the next level. Face 5 of level 1 is past six level 0
  // faces (0x18000) and five level 1 faces (0xA000).
  EXPECT_EQ(HeaderLevelAddress(Header(), 5, 1), kTexels + 6 * 0x4000 + 5 * 0x2000);

  uint32_t line = XGSetLineTextureHeader(300, 1, 0, 0x28000002, 0, 0, kContiguousMipOffset,
                                         GuestPtr<TextureHeader>(kSecondHeader));
  // A line is a texture one row high: 300 bytes take a 512-byte pitch, and the single row is
  // rounded up to a 4 KiB page.
  EXPECT_EQ(line, 0x1000u);
  EXPECT_EQ(Header(kSecondHeader).common.get(), kKindLineTexture);
  EXPECT_EQ(Header(kSecondHeader).height.get(), 1u);
}

// Both formats have 8 bytes per texel, so two headers over the same base must find each level at
// the same address.
TEST_F(TextureHeaderTest, AlternateViewReadsTheSameTexels) {
  XGSetTextureHeader(128, 128, 3, 0, 0x1A22AB5D, 0, 0, kContiguousMipOffset, 0, GuestPtr<TextureHeader>(kHeader));
  XGSetResourceAddress(GuestPtr<TextureHeader>(kHeader), kTexels);
  XGSetTextureHeader(128, 128, 3, 0, 0x1A22AB60, 0, 0, 0, 0, GuestPtr<TextureHeader>(kSecondHeader));
  // The mask keeps the page address of the first header's base word. A mip address of 0 leaves the
  // levels after level 0, as the contiguous fill did.
  XGSetTextureAddresses(GuestPtr<TextureHeader>(kSecondHeader), Header().base_address & ~0xFFFu, 0);
  for (uint32_t level = 0; level < 3; ++level) {
    EXPECT_EQ(HeaderLevelAddress(Header(kSecondHeader), 0, level), HeaderLevelAddress(Header(), 0, level))
        << "level " << level;
  }
}

TEST_F(TextureHeaderTest, ExplicitMipAddressMovesLevelsFromOneOn) {
  XGSetTextureHeader(64, 64, 3, 0, 0x1A200006, 0, 0, kContiguousMipOffset, 0, GuestPtr<TextureHeader>(kHeader));
  XGSetTextureAddresses(GuestPtr<TextureHeader>(kHeader), kTexels, kTexels + 0x100000);
  EXPECT_EQ(HeaderLevelAddress(Header(), 0, 0), kTexels);
  EXPECT_EQ(HeaderLevelAddress(Header(), 0, 1), kTexels + 0x100000);
  // Level 2 is counted from the mip address, past level 1 only (32 rows x 256 = 0x2000). The size
  // of level 0 plays no part.
  EXPECT_EQ(HeaderLevelAddress(Header(), 0, 2), kTexels + 0x100000 + 0x2000);
}

TEST_F(TextureHeaderTest, BadFillsAnswerZeroAndLeaveTheHeader) {
  // A good 32 x 32 fill comes first, so the width shows whether a refused call wrote anything.
  XGSetTextureHeader(32, 32, 1, 0, 0x1A200006, 0, 0, kContiguousMipOffset, 0, GuestPtr<TextureHeader>(kHeader));
  struct Case {
    const char* what;
    uint32_t width;
    uint32_t levels;
    uint32_t format;
    uint32_t pitch;
  };
  // Width 64 allows seven levels, so eight is one too many. Its RGBA8 pitch is 256, so 512 is
  // refused, while the same pitch given as 256 passes below and 0 leaves the choice to the call.
  const Case cases[] = {
      {"unknown format", 64, 1, 0x1A200007, 0},
      {"zero width", 0, 1, 0x1A200006, 0},
      {"levels past the chain", 64, 8, 0x1A200006, 0},
      {"pitch other than the level's", 64, 1, 0x1A200006, 512},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(XGSetTextureHeader(c.width, c.width, c.levels, 0, c.format, 0, 0, kContiguousMipOffset, c.pitch,
                                 GuestPtr<TextureHeader>(kHeader)),
              0u);
    EXPECT_EQ(Header().width.get(), 32u);
  }
  EXPECT_EQ(XGSetTextureHeader(64, 64, 1, 0, 0x1A200006, 0, 0, kContiguousMipOffset, 256,
                               GuestPtr<TextureHeader>(kHeader)),
            0x4000u);
  EXPECT_EQ(XGSetTextureHeader(64, 64, 1, 0, 0x1A200006, 0, 0, kContiguousMipOffset, 0, GuestPtr<TextureHeader>()), 0u);
}

// The region is zeroed before the test, so the header has no texture kind. The calls must leave
// both records at zero and not lay out a texture from empty fields.
TEST_F(TextureHeaderTest, AddressCallsIgnoreRecordsThatHoldNoTexture) {
  XGSetResourceAddress(GuestPtr<TextureHeader>(kHeader), kTexels);
  XGSetTextureAddresses(GuestPtr<TextureHeader>(kHeader), kTexels, 0);
  XGGetTextureLevelTiling(GuestPtr<TextureHeader>(kHeader), 0, GuestPtr<TextureLevelTiling>(kRecord));
  EXPECT_EQ(Header().base_address.get(), 0u);
  EXPECT_EQ(GuestRecord<TextureLevelTiling>(kRecord)->row_pitch.get(), 0u);
}

}  // namespace
}  // namespace korvend::xg
