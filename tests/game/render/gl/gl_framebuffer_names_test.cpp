// Frame-buffer names and the support routines: name allocation and return,
// tile rectangles, render-target formats and cube faces.

#include "game/render/gl/gl_framebuffer_support.h"
#include "tests/game/render/gl/gl_framebuffer_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace korvend::render::test {
namespace {

using GlFramebufferNamesTest = GlFramebufferFixture;

TEST_F(GlFramebufferNamesTest, NamesAreHandedOutLowestFirstAndDeletedOnesComeBack) {
  EXPECT_EQ(Gen(3), (std::vector<uint32_t>{1, 2, 3}));
  // A marker in a record that is in use. The next Gen must step over record 3 without clearing it.
  record(3).tile_count = 7;
  Delete({2});
  EXPECT_EQ(record(2).flags, 0u);
  // Name 2 is free again and 3 is still taken, so the lowest two free names are 2 and 4.
  EXPECT_EQ(Gen(2), (std::vector<uint32_t>{2, 4}));
  EXPECT_EQ(record(3).tile_count, 7) << "a record in use is not cleared again";

  // Out-of-range names and a free record are skipped; the rest stays in use.
  Delete({0, 65, 5});
  // Names run from 1 to 64, so 0 and 65 have no record, and 5 has one that was never handed out.
  // None of them may disturb the four names in use.
  for (uint32_t name : {1u, 2u, 3u, 4u}) EXPECT_EQ(record(name).flags, kFramebufferFlagInUse) << name;
}

TEST_F(GlFramebufferNamesTest, AskingForMoreThanAreFreeHandsOutNone) {
  uint32_t names = Words(65);
  // The array has one word more than there are records. Words zeroes it, so this marker is what
  // shows a write past the 64th entry.
  GuestRecord<be_u32>(names)[64] = 0xDEAD;
  glGenFramebuffersOES(65, names);
  std::vector<uint32_t> out = Read(names, 65);
  EXPECT_EQ(std::vector<uint32_t>(out.begin(), out.begin() + 64), std::vector<uint32_t>(64, 0u));
  EXPECT_EQ(out[64], 0xDEADu) << "entries past those handed out are not written";
  // A request that fails must not leave some records claimed, or those names would be lost to
  // later calls.
  for (uint32_t name = 1; name <= kGlFramebufferCount; ++name) EXPECT_EQ(record(name).flags, 0u) << name;

  // With one record taken, 64 more cannot be had and the taken one stays.
  EXPECT_EQ(Gen(1), (std::vector<uint32_t>{1}));
  record(1).tile_count = 3;
  // Only 63 records are free now, so the request fails as a whole and no partial list of names
  // comes back.
  EXPECT_EQ(Gen(64), std::vector<uint32_t>(64, 0u));
  EXPECT_EQ(record(1).flags, kFramebufferFlagInUse);
  EXPECT_EQ(record(1).tile_count, 3);
  EXPECT_EQ(record(2).flags, 0u);
}

// One input record and the rectangles it should give, each as left, top, right, bottom. The number
// of rectangles is also the tile count expected afterwards.
struct TileCase {
  const char* what;
  uint32_t flags;
  int32_t count;
  uint32_t width, height;
  std::vector<std::array<uint32_t, 4>> rects;
};

// Copies the rectangles into plain arrays that can be compared. The caller gives the count,
// because tile_count may hold a value the rectangle array has no room for.
std::vector<std::array<uint32_t, 4>> Rects(const GlFramebufferObject& record, uint32_t count) {
  std::vector<std::array<uint32_t, 4>> out;
  for (uint32_t i = 0; i < count; ++i) {
    const GlTileRect& r = record.tile_rects[i];
    out.push_back({r.left, r.top, r.right, r.bottom});
  }
  return out;
}

// Inner edge k is k * size / count rounded up to a multiple of 32, while the last edge stays at
// the surface's own size. For 720 in 2 strips the edge 360 becomes 384. For 1280 in 3 the edges
// 426 and 853 become 448 and 864.
TEST(ComputeTileRectsTest, StripsCoverTheSurfaceWithInnerEdgesOnMultiplesOf32) {
  constexpr uint32_t kTiled = kFramebufferFlagTiled;
  constexpr uint32_t kAlongX = kFramebufferFlagTiled | kFramebufferFlagTilesAlongX;
  const TileCase cases[] = {
      {"untiled, whatever the count", 0, 9, 640, 360, {{0, 0, 640, 360}}},
      {"along y in 2", kTiled, 2, 1280, 720, {{0, 0, 1280, 384}, {0, 384, 1280, 720}}},
      {"along x in 3", kAlongX, 3, 1280, 720, {{0, 0, 448, 720}, {448, 0, 864, 720}, {864, 0, 1280, 720}}},
      {"along y in 15", kTiled, 15, 1280, 720,
       {{0, 0, 1280, 64},    {0, 64, 1280, 96},   {0, 96, 1280, 160},  {0, 160, 1280, 192}, {0, 192, 1280, 256},
        {0, 256, 1280, 288}, {0, 288, 1280, 352}, {0, 352, 1280, 384}, {0, 384, 1280, 448}, {0, 448, 1280, 480},
        {0, 480, 1280, 544}, {0, 544, 1280, 576}, {0, 576, 1280, 640}, {0, 640, 1280, 672}, {0, 672, 1280, 720}}},
  };
  for (const TileCase& c : cases) {
    SCOPED_TRACE(c.what);
    GlFramebufferObject record{};
    record.flags = c.flags;
    record.tile_count = c.count;
    record.color.surface_width = c.width;
    record.color.surface_height = c.height;
    ComputeTileRects(record);
    // The untiled case goes in with a count of 9 and must come out with 1, so the count is written
    // as well as the rectangles.
    EXPECT_EQ(record.tile_count, static_cast<int32_t>(c.rects.size()));
    EXPECT_EQ(Rects(record, static_cast<uint32_t>(c.rects.size())), c.rects);
  }

  // A tiled record without a count, or with more than the rectangles hold, gets none.
  for (int32_t count : {0, -1, 16}) {
    // 15 tiles worked above, so 16 is the first count too many. The count is left as it was and
    // the rectangles stay zero.
    SCOPED_TRACE(count);
    GlFramebufferObject record{};
    record.flags = kTiled;
    record.tile_count = count;
    record.color.surface_width = 1280u;
    record.color.surface_height = 720u;
    ComputeTileRects(record);
    EXPECT_EQ(record.tile_count, count);
    EXPECT_EQ(Rects(record, 1), (std::vector<std::array<uint32_t, 4>>{{0, 0, 0, 0}}));
  }
}

TEST(RenderTargetFormatTest, EveryCodeMapsAsListedAndTheUpperBitsStay) {
  // Codes that change; every other code stays. Pairs: without, with the variant.
  std::map<uint32_t, std::pair<uint32_t, uint32_t>> changed;
  for (uint32_t code : {2, 3, 4, 5, 8, 9, 10, 14, 15}) changed[code] = {6, 6};
  for (uint32_t code : {16, 17, 26, 55, 56}) changed[code] = {21, 21};
  for (uint32_t code : {24, 25}) changed[code] = {13, 13};
  for (uint32_t code : {27, 30}) changed[code] = {36, 36};
  changed[28] = {31, 31};
  // Codes 29, 32 and 38 are the only ones for which the second argument makes a difference.
  changed[29] = {32, 63};
  changed[32] = {32, 63};
  changed[38] = {38, 32};
  constexpr uint32_t kUpper = 0xABCDEF40;
  // The code is the low six bits, which are clear in kUpper, so code 2 goes in as 0xABCDEF42 and
  // comes out as 0xABCDEF46.
  for (uint32_t code = 0; code < 64; ++code) {
    SCOPED_TRACE(code);
    auto it = changed.find(code);
    uint32_t plain = it != changed.end() ? it->second.first : code;
    uint32_t variant = it != changed.end() ? it->second.second : code;
    EXPECT_EQ(RenderTargetFormat(kUpper | code, 0), kUpper | plain);
    EXPECT_EQ(RenderTargetFormat(kUpper | code, 1), kUpper | variant);
  }
}

// Targets 0x9005 to 0x900A give faces 0 to 5. Anything else gives 0 too, so the result alone
// cannot tell the first face from a target that is no face.
TEST(CubeFaceIndexTest, OnlyTheSixFaceTargetsGiveAFace) {
  for (uint32_t face = 0; face < 6; ++face) EXPECT_EQ(CubeFaceIndex(0x9005 + face), face);
  for (uint32_t target : {0x9000u, 0x9003u, 0x9004u, 0x900Bu, 0u, 0xFFFFFFFFu}) EXPECT_EQ(CubeFaceIndex(target), 0u);
}

}  // namespace
}  // namespace korvend::render::test
