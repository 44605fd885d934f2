/*
 * Checks how much EDRAM a surface needs and how that size and its base are recorded in a surface
 * header. Sizes are counted in units of kEdramUnitBytes, and the header tests use one surface's
 * size as the next one's placement.
 */
#include "platform/xg/surface_calls.h"
#include "platform/xg/texture_header.h"
#include "tests/platform/xg/xg_test_memory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace korvend::xg {
namespace {

TEST(SurfaceEdramTest, SurfacesTakeWholeTiles) {
  struct Case {
    uint32_t width;
    uint32_t height;
    uint32_t format;
    uint32_t multisample;
    uint32_t units;
  };
  // The expected units are tiles across times tiles down, with a tile covering 80 x 16 pixels at
  // one sample. So 1280 x 720 gives 16 * 45, and 100 x 17 rounds up to 2 * 2. The multisample
  // argument is a code, not a sample count: 1 halves the tile height and 2 also halves its width.
  const Case cases[] = {
      {1280, 720, 0x18280186, 0, 16 * 45},
      {1280, 384, 0x18280186, 0, 16 * 24},  // one of two strips stacked along y
      {1280, 720, 0x18280186, 1, 16 * 90},  // two samples: 80 x 8 tiles
      {1280, 720, 0x18280186, 2, 32 * 90},  // four samples: 40 x 8 tiles
      {100, 17, 0x2DA00196, 0, 2 * 2},      // partial tiles count whole
      {256, 256, 0x1A22AB60, 0, 2 * 4 * 16},  // 64-bit format: two tiles each
      {1, 1, 0x18280186, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} x {} format 0x{:08X} multisample {}", c.width, c.height, c.format, c.multisample));
    EXPECT_EQ(SurfaceEdramSize(c.width, c.height, c.format, c.multisample), c.units * kEdramUnitBytes);
  }
}

class SurfaceHeaderTest : public test::XgMemoryTest {
 protected:
  SurfaceHeader& Header(uint32_t address) { return *GuestRecord<SurfaceHeader>(address); }
};

TEST_F(SurfaceHeaderTest, DepthSurfaceFollowsColourInEdram) {
  XGSetSurfaceHeader(1280, 384, 0x18280186, 0, GuestPtr<SurfaceParameters>(kRecord), GuestPtr<SurfaceHeader>(kHeader),
                     GuestPtr<be_u32>());
  SurfaceHeader& colour = Header(kHeader);
  EXPECT_EQ(colour.common.get(), kKindSurface);
  EXPECT_EQ(colour.width.get(), 1280u);
  EXPECT_EQ(colour.height.get(), 384u);
  EXPECT_EQ(colour.format.get(), 0x18280186u);
  EXPECT_EQ(colour.edram_base.get(), 0u);
  EXPECT_EQ(colour.edram_size.get(), 384u * kEdramUnitBytes);
  EXPECT_EQ(XGGetSurfaceEdramSize(GuestPtr<SurfaceHeader>(kHeader), 0, 0), 384u);

  // The header holds the size in bytes but placement is in units, hence the division: 16 * 24 =
  // 384 units, which becomes the depth surface's base.
  GuestRecord<SurfaceParameters>(kRecord)->placement[0] = colour.edram_size / kEdramUnitBytes;
  XGSetSurfaceHeader(1280, 384, 0x2DA00196, 0, GuestPtr<SurfaceParameters>(kRecord),
                     GuestPtr<SurfaceHeader>(kSecondHeader), GuestPtr<be_u32>(kRecord + 0x40));
  EXPECT_EQ(Header(kSecondHeader).edram_base.get(), 384u);
  EXPECT_EQ(GuestRecord<be_u32>(kRecord + 0x40)->get(), 384u * kEdramUnitBytes);
}

TEST_F(SurfaceHeaderTest, RefusesBadSizesAndSampleCounts) {
  // This valid call fills the header first. The two refused calls must leave it alone, so
  // multisample stays 0 rather than 3 and width stays 64 rather than 0.
  XGSetSurfaceHeader(64, 64, 0x18280186, 0, GuestPtr<SurfaceParameters>(), GuestPtr<SurfaceHeader>(kHeader),
                     GuestPtr<be_u32>());
  XGSetSurfaceHeader(64, 64, 0x18280186, 3, GuestPtr<SurfaceParameters>(), GuestPtr<SurfaceHeader>(kHeader),
                     GuestPtr<be_u32>());
  XGSetSurfaceHeader(0, 64, 0x18280186, 0, GuestPtr<SurfaceParameters>(), GuestPtr<SurfaceHeader>(kHeader),
                     GuestPtr<be_u32>());
  EXPECT_EQ(Header(kHeader).multisample.get(), 0u);
  EXPECT_EQ(Header(kHeader).width.get(), 64u);
  EXPECT_EQ(XGGetSurfaceEdramSize(GuestPtr<SurfaceHeader>(), 0, 0), 0u);
}

}  // namespace
}  // namespace korvend::xg
