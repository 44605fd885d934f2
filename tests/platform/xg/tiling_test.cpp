/*
 * Copies texel rows between linear buffers and tiled ones through the XG tile and untile calls,
 * then compares the bytes. In these tests a tiled surface holds plain rows at the pitch rounded up
 * to 256, so tiling changes only the row spacing. Each test fills the linear buffer first and
 * relies on the zeroed region to show bytes that should not have been written.
 */
#include "platform/xg/tiling.h"
#include "tests/platform/xg/xg_test_memory.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace korvend::xg {
namespace {

class TilingTest : public test::XgMemoryTest {
 protected:
  // The buffers are 1 MiB apart, and the last one ends exactly at the end of the 4 MiB region.
  static constexpr uint32_t kLinear = kRegion + 0x100000;
  static constexpr uint32_t kTiled = kRegion + 0x200000;
  static constexpr uint32_t kBack = kRegion + 0x300000;

  // Fills `rows` rows of `row_bytes` bytes, `pitch` apart, with a pattern
  // that differs in every byte of every row.
  void FillRows(uint32_t address, uint32_t rows, uint32_t row_bytes, uint32_t pitch) {
    // Each row starts seven higher than the one before, so row 0 begins 1, 2, 3 and row 1 begins
    // 8, 9, 10. A row read at the wrong pitch then fails to match. Bytes between the row's end and
    // the pitch are left alone.
    for (uint32_t row = 0; row < rows; ++row) {
      for (uint32_t i = 0; i < row_bytes; ++i) {
        Host(address + row * pitch + i)[0] = static_cast<uint8_t>(row * 7 + i + 1);
      }
    }
  }
  std::vector<uint8_t> Row(uint32_t address, uint32_t bytes) { return {Host(address), Host(address) + bytes}; }
};

TEST_F(TilingTest, RoundTripHonoursBothPitches) {
  // Level 1 of a 200 x 60 RGBA8 texture: 100 x 30 texels, 400-byte rows, a
  // tiled pitch of 512. Linear rows 416 bytes apart in, 448 apart out.
  FillRows(kLinear, 30, 400, 416);
  // Width and height are those of level 0; the call derives the 100 x 30 level itself.
  ASSERT_EQ(XGTileSurface(200, 60, 1, 0x06, 0, kTiled, 0, kLinear, 416, 0), 1u);
  for (uint32_t row = 0; row < 30; ++row) {
    ASSERT_EQ(Row(kTiled + row * 512, 400), Row(kLinear + row * 416, 400)) << "tiled row " << row;
    // Only the 400 row bytes are copied, so the 112 bytes up to the next tiled row stay zero.
    ASSERT_EQ(Host(kTiled + row * 512 + 400)[0], 0) << "padding of tiled row " << row;
  }
  ASSERT_EQ(XGUntileTextureLevel(200, 60, 1, 0x06, 0, kBack, 448, 0, kTiled, 0), 1u);
  for (uint32_t row = 0; row < 30; ++row) {
    ASSERT_EQ(Row(kBack + row * 448, 400), Row(kLinear + row * 416, 400)) << "untiled row " << row;
  }
  EXPECT_EQ(Host(kBack + 29 * 448 + 400)[0], 0) << "nothing written past the last row";
}

TEST_F(TilingTest, BlockFormatsCopyBlockRows) {
  // 64 x 32 DXT5: 16 blocks of 16 bytes in each of 8 block rows.
  FillRows(kLinear, 8, 256, 256);
  ASSERT_EQ(XGTileSurface(64, 32, 0, 0x14, 0, kTiled, 0, kLinear, 256, 0), 1u);
  ASSERT_EQ(XGUntileTextureLevel(64, 32, 0, 0x14, 0, kBack, 256, 0, kTiled, 0), 1u);
  // The 256-byte block row equals both pitches, so the rows have no gaps and can be compared as
  // one run of 2048 bytes.
  EXPECT_EQ(Row(kBack, 8 * 256), Row(kLinear, 8 * 256));
  EXPECT_EQ(Host(kBack + 8 * 256)[0], 0);
}

TEST_F(TilingTest, RefusesWhatItCannotCopyWhole) {
  // Has to exist before the first refused call, since the warnings are counted at the end.
  test::LogRecorder log;
  FillRows(kLinear, 4, 16, 16);
  struct Case {
    const char* what;
    uint32_t format_number;
    uint32_t level;
    uint32_t linear_pitch;
    uint32_t point;
    uint32_t rect;
  };
  // A 4 x 4 texture has levels 0 to 2, so level 3 is past the chain. Its RGBA8 row is 16 bytes, so
  // a pitch of 12 would overlap rows. A nonzero point or rectangle is refused, because only whole
  // levels are copied.
  const Case cases[] = {
      {"unknown format", 0x07, 0, 16, 0, 0},
      {"level past the chain", 0x06, 3, 16, 0, 0},
      {"pitch below the row", 0x06, 0, 12, 0, 0},
      {"destination point", 0x06, 0, 16, kRecord, 0},
      {"source rectangle", 0x06, 0, 16, 0, kRecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(XGTileSurface(4, 4, c.level, c.format_number, 0, kTiled, c.point, kLinear, c.linear_pitch, c.rect), 0u);
    EXPECT_EQ(XGUntileTextureLevel(4, 4, c.level, c.format_number, 0, kBack, c.linear_pitch, c.point, kLinear, c.rect),
              0u);
  }
  EXPECT_EQ(XGTileSurface(4, 4, 0, 0x06, 0, 0, 0, kLinear, 16, 0), 0u);
  // The first row would still fit below 4 GiB, but at a pitch of 256 the second would start at
  // 0x100000000. The range check has to cover every row.
  EXPECT_EQ(XGTileSurface(4, 4, 0, 0x06, 0, 0xFFFFFF00, 0, kLinear, 16, 0), 0u) << "rows past the guest space";
  EXPECT_EQ(Row(kTiled, 64), std::vector<uint8_t>(64, 0));
  EXPECT_EQ(Row(kBack, 64), std::vector<uint8_t>(64, 0));
  // Five cases with two calls each, plus the two single calls, give 12 warnings. The short pitch
  // is the third case, so its tile call is at index 4.
  EXPECT_EQ(log.Texts("xg", spdlog::level::warn).size(), 12u);
  EXPECT_EQ(log.Texts("xg", spdlog::level::warn)[4], "XGTileSurface: linear pitch 12 is below the row's 16 bytes");
}

}  // namespace
}  // namespace korvend::xg
