// Glyph items of grid fonts, the cells of paged fonts, and the closing
// marks that may not begin a line.

#include "game/draw/asset_slots.h"
#include "game/draw/draw_item.h"
#include "game/math/image_constants_math.h"
#include "game/text/glyph_cell.h"
#include "game/text/glyph_item.h"
#include "game/text/line_breaks.h"
#include "tests/game/draw/draw_layer_fixture.h"
#include "tests/game/draw/draw_quad_fixture.h"
#include "tests/support/log_recorder.h"
#include "text_state_fixture.h"

#include <cstring>
#include <initializer_list>
#include <utility>

namespace korvend::text::test {
namespace {

using draw::test::GuestBytes;

// A grid font with cells of unequal texel sides, starting at 'A'.
GuestPtr<FontTableEntry> TestGridFont() {
  GuestPtr<FontTableEntry> font{GuestBytes(sizeof(FontTableEntry))};
  font->image_id = 0x00040007;
  font->cell_texel_width = 12;
  // These sizes fix the two ratios that SetUp stores by hand: 24 / 12 = 2.0 and 30 / 20 = 1.5
  // units per texel. A change here has to go into SetUp as well, since the font is put into the
  // state directly.
  font->cell_texel_height = 20;
  font->cell_width = 24;
  font->cell_height = 30;
  font->first_code = 'A';
  return font;
}

// Gives each test a state whose values differ between x and y, so that an item built from the
// wrong axis or the wrong field shows. The numbers are exact in binary floating point, which lets
// the tests compare with EXPECT_EQ.
class GlyphItemTest : public TextStateFixture {
 protected:
  void SetUp() override {
    TextStateFixture::SetUp();
    DrawState& state = State();
    state.font = TestGridFont();
    state.units_per_texel_x = 2.0f;
    state.units_per_texel_y = 1.5f;
    state.scale_x = 0.5f;
    state.scale_y = 3.0f;
    state.pen_x = 100.0f;
    state.pen_y = 40.0f;
    state.colour = 0x80FF2010u;
    state.glyph_aux_value = 0.25f;
    item_ = GuestPtr<draw::DrawItem>{GuestBytes(sizeof(draw::DrawItem))};
  }

  GuestPtr<draw::DrawItem> item_;
};

// The distance from first_code is taken modulo 256 and split into 16 columns and 16 rows. 'A' +
// 0x12 is 18, so column 2 of row 1. 'A' - 1 is -1, which wraps to 255: column 15 of row 15.
TEST_F(GlyphItemTest, GridCellFollowsTheCodeFromTheFirstCharacterAndWraps) {
  struct Case {
    uint16_t code;
    float column;
    float row;
  };
  const Case cases[] = {
      {'A', 0, 0},
      {'A' + 0x12, 2, 1},
      {'A' - 1, 15, 15},  // one below the grid wraps to its last cell
      {'A' + 0x100, 0, 0},
      {'A' + 0x1FF, 15, 15},
  };
  for (const Case& c : cases) {
    // The filler makes every field stale before each case, so a source edge that the build leaves
    // out cannot pass with the value of the case before.
    std::memset(static_cast<void*>(item_.get()), 0xA5, sizeof(draw::DrawItem));
    BuildGlyphItem(c.code, item_);
    const draw::DrawItem& glyph = *item_.get();
    // The source rectangle is left, top, right, bottom in texels, not in screen units. For 'A' +
    // 0x12 it is 24, 20, 36, 40.
    EXPECT_EQ(glyph.source[0], c.column * 12) << c.code;
    EXPECT_EQ(glyph.source[1], c.row * 20) << c.code;
    EXPECT_EQ(glyph.source[2], (c.column + 1) * 12) << c.code;
    EXPECT_EQ(glyph.source[3], (c.row + 1) * 20) << c.code;
  }
}

// A loaded glyph sheet smaller than the font's 16 x 16 cells: glyphs inside
// it are built, glyphs past it lose their source flag (so they are never
// submitted) and the sheet is logged once.
TEST_F(GlyphItemTest, GlyphPastItsLoadedSheetIsDroppedAndTheSheetLoggedOnce) {
  constexpr uint32_t kBank = 4;
  // The list starts one word into its allocation because the word in front of it is written too:
  // 1, for the single texture in the list.
  const uint32_t list = GuestBytes(8) + 4;
  *GuestRecord<be_u32>(list - 4) = 1u;
  *GuestRecord<be_u32>(list) = draw::test::MakePackTexture(48, 40);  // 4 x 2 cells of 12 x 20
  draw::AssetSlot& slot = draw::AssetSlotAt(kBank);
  // Asset slots outlive the test, so the old contents are kept here and put back once the cases
  // have run.
  const draw::AssetSlot saved = slot;
  slot.block = GuestBytes(64);
  slot.textures = list;
  State().font->image_id = draw::kImageIdTextureBits | kBank << 16;
  korvend::test::LogRecorder log;
  struct Case {
    uint16_t code;
    bool drawn;
  };
  // 'A' + 0x13 is column 3 of row 1 and ends exactly at 48 x 40, which still counts as inside. 'A'
  // + 4 would end at x 60, past the width. 'A' + 0x20 and 'A' + 0x21 lie in row 2 and would end at
  // y 60, past the height.
  const Case cases[] = {{'A', true}, {'A' + 0x13, true}, {'A' + 4, false}, {'A' + 0x20, false}, {'A' + 0x21, false}};
  for (const Case& c : cases) {
    BuildGlyphItem(c.code, item_);
    EXPECT_EQ((item_->flags & draw::kDrawSourceSet) != 0, c.drawn) << c.code;
  }
  slot = saved;
  // Three of the cases are dropped, yet one error is expected: it is logged per sheet, not per
  // glyph.
  EXPECT_EQ(log.Texts("text", spdlog::level::err).size(), 1u);
}

TEST_F(GlyphItemTest, ItemCarriesTheFontImageAndThePenScaleColourAndValueOfTheState) {
  std::memset(static_cast<void*>(item_.get()), 0xA5, sizeof(draw::DrawItem));
  BuildGlyphItem('B', item_);
  const draw::DrawItem& glyph = *item_.get();
  EXPECT_EQ(glyph.image_id, 0x00040007u);
  EXPECT_EQ(glyph.flags, draw::kDrawSourceSet) << "initialised afresh, then the source bit";
  // The scale is units per texel times the scale of the state: 2.0 * 0.5 = 1.0 across and 1.5 *
  // 3.0 = 4.5 down.
  EXPECT_EQ(glyph.scale[0], 1.0f);
  EXPECT_EQ(glyph.scale[1], 4.5f);
  EXPECT_EQ(glyph.position[0], 100.0f);
  EXPECT_EQ(glyph.position[1], 40.0f);
  EXPECT_EQ(glyph.colour, 0x80FF2010u);
  EXPECT_EQ(glyph.shear[0], 0.25f);
  EXPECT_EQ(glyph.next, GuestPtr<draw::DrawItem>());
}

TEST_F(GlyphItemTest, LeftTrimOfACharacterTableMovesTheGlyphLeft) {
  GuestPtr<CharTrim> trims{GuestBytes(sizeof(CharTrim) * kTextMapLength)};
  // The trim table is indexed by character code, and a trim counts texels, so it is multiplied by
  // both units_per_texel_x and scale_x. 'B' lands at 100 - 3 = 97, and the negative trim of 'C'
  // moves it right to 102.
  trims['B'].left = 3;
  trims['C'].left = -2;
  State().char_metrics = trims;
  BuildGlyphItem('B', item_);
  EXPECT_EQ(item_->position[0], 100.0f - 3 * 2.0f * 0.5f);
  BuildGlyphItem('C', item_);
  EXPECT_EQ(item_->position[0], 100.0f + 2 * 2.0f * 0.5f);
}

class GlyphCellTest : public TextStateFixture {
 protected:
  // 20 cells a row, 10 rows: a page that is not square shows a row taken
  // from the wrong count.
  void SetUp() override {
    TextStateFixture::SetUp();
    layout_->page_columns = 20;
    layout_->page_rows = 10;
    // The entries are the first pages of blocks 2 to 6, so range r is found at index r - 2.
    // Unequal gaps between them make a page taken from a neighbouring block show.
    const int8_t first_pages[] = {2, 7, 30, 50, 60};
    std::memcpy(layout_->first_page, first_pages, sizeof(first_pages));
    cell_ = GuestPtr<GlyphCell>{GuestBytes(sizeof(GlyphCell))};
  }

  GlyphCell Map(uint8_t code, uint8_t trail, int32_t range) {
    MapPagedGlyphCell(code, trail, layout_, range, cell_);
    return *cell_.get();
  }

  GuestPtr<GlyphPageSet> layout_{GuestBytes(sizeof(GlyphPageSet))};
  GuestPtr<GlyphCell> cell_;
};

// One-byte glyphs sit 16 to a row whatever page_columns says: 'A' is 65 - 32 = 33, so column 1 of
// row 2. Two-byte codes use the 20 columns. A full lead byte spans 189 trail values, 0x40 to 0xFC,
// so 0x82 0x80 has index 189 + 64 = 253. Less the 200 cells of page 2 that leaves 53: page 3,
// column 13, row 2.
TEST_F(GlyphCellTest, EachRangeMapsToItsPagesColumnAndRow) {
  struct Case {
    uint8_t code;
    uint8_t trail;
    int32_t range;
    int32_t page, column, row;
  };
  const Case cases[] = {
      {'A', 0, 0, 0, 1, 2},       // single-byte glyphs from 32 on page 0
      {'~', 0, 0, 0, 14, 5},
      {0xB1, 0, 1, 1, 1, 1},      // half-width kana from 160 on page 1
      {0x81, 0x40, 2, 2, 0, 0},   // the first code of each block is its first cell
      {0x88, 0x9F, 3, 7, 0, 0},
      {0x98, 0x9F, 4, 30, 0, 0},
      {0xE0, 0x40, 5, 50, 0, 0},
      {0xF0, 0x40, 6, 60, 0, 0},
      {0x89, 0x40, 3, 7, 14, 4},  // index 94: row 94 / 20 columns
      {0x82, 0x40, 2, 2, 9, 9},   // index 189
      {0x82, 0x80, 2, 3, 13, 2},  // index 253 is past the first page's 200 cells
  };
  for (const Case& c : cases) {
    const GlyphCell cell = Map(c.code, c.trail, c.range);
    EXPECT_EQ(cell.page, c.page) << std::hex << int{c.code} << int{c.trail} << " range " << c.range;
    EXPECT_EQ(cell.column, c.column) << std::hex << int{c.code} << int{c.trail} << " range " << c.range;
    EXPECT_EQ(cell.row, c.row) << std::hex << int{c.code} << int{c.trail} << " range " << c.range;
  }
}

TEST_F(GlyphCellTest, MissingRangeOrUnknownRangeGivesTheFirstCellOfBlockTwosFirstPage) {
  layout_->first_page[3] = -1;  // no block 5
  // Range 5 is known but has no page, while 7 and -1 lie outside the ranges 0 to 6. All three fall
  // back to page 2, the first entry of first_page.
  for (int32_t range : {5, 7, -1}) {
    const GlyphCell cell = Map(0xE1, 0x50, range);
    EXPECT_EQ(cell.page, 2) << range;
    EXPECT_EQ(cell.column, 0) << range;
    EXPECT_EQ(cell.row, 0) << range;
  }
}

TEST_F(GlyphCellTest, PageSetWithoutCellsGivesNoPage) {
  // Either count being 0 makes a page hold 0 cells, so no index can be divided into pages. Callers
  // can rely only on the sign of the page.
  for (auto [columns, rows] : {std::pair{0, 10}, std::pair{20, 0}}) {
    layout_->page_columns = static_cast<int16_t>(columns);
    layout_->page_rows = static_cast<int16_t>(rows);
    EXPECT_LT(Map(0x82, 0x80, 2).page, 0) << columns << " x " << rows;
  }
}

TEST(NoBreakBefore, OnlyTheElevenClosingMarks) {
  for (uint16_t c : {0x2019, 0x201D, 0x3001, 0x3002, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF3D, 0xFF5D}) {
    EXPECT_EQ(IsNoBreakBeforeChar(c), 1) << std::hex << c;
  }
  // Mostly near misses: the opening partners of closing marks, the codes on both sides of 0x3001
  // and 0x3002, and the ASCII forms, which do not count.
  const std::initializer_list<uint16_t> others = {0,      ')',    ',',    '.',    0x2018, 0x201C,
                                                  0x3000, 0x3003, 0xFF08, 0xFF5B, 0xFFFF};
  for (uint16_t c : others) {
    EXPECT_EQ(IsNoBreakBeforeChar(c), 0) << std::hex << c;
  }
}

}  // namespace
}  // namespace korvend::text::test
