/*
 * Checks how text moves the pen, aligns a line, fits a box and turns a paged glyph into a draw
 * item. The cases set font, pen, box or mode through the drawing calls, sometimes overwrite single
 * fields of the shared state, then run one layout function and compare the pen, its answer or the
 * item. Order matters: setting the pen also sets the line start and ends the box, and setting a
 * box moves the pen to its top left corner. For the paged font the character map decides the glyph
 * and with it the width, so characters are mapped before they are measured or built.
 */
#include "game/draw/draw_item.h"
#include "game/text/draw_state.h"
#include "game/text/draw_text.h"
#include "game/text/image_constants_text.h"
#include "game/text/text_font.h"
#include "game/text/text_layout.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "tests/game/text/text_layout_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvend::text::test {
namespace {

TEST_F(TextLayoutTest, AdvanceMovesThePenPerCode) {
  struct Case {
    uint16_t code;
    float want_x, want_y;
  };
  // Grid font 0 (cell 16 x 16) at scale 2 x 1.5: advance unit 32, line 24;
  // spacing 2 and 3; pen at (130, 50), line start x 100.
  const Case cases[] = {
      {9, 130 + (32 + 2) * 4, 50},  // tab
      {1, 130 + 16 + 2, 50},        // half space
      {4, 130 + 8 + 2, 50},         // narrow space
      {10, 100, 50 + 24 + 3},       // newline
      {32, 130 + 32 + 2, 50},
      {u'A', 130 + 32 + 2, 50},
      {0x3042, 130 + 32 + 2, 50},
      {0, 130, 50}, {2, 130, 50}, {3, 130, 50}, {8, 130, 50}, {11, 130, 50}, {31, 130, 50}, {127, 130, 50},
  };
  for (const Case& c : cases) {
    // This sets both the pen and the line start to x 100. Moving pen_x alone to 130 afterwards
    // keeps the two apart, so the newline case can show that it returns to 100.
    DrawSetPen(100.0f, 50.0f);
    DrawSetSpacing(2.0f, 3.0f);
    State().pen_x = 130.0f;
    State().scale_x = 2.0f;
    State().scale_y = 1.5f;
    // Spacing is added unscaled, after the scaled width. A tab is four full advances including
    // their spacing: 130 + 4 * 34 = 266. A newline moves y by 24 + 3 to 77.
    DrawAdvancePen(c.code);
    EXPECT_EQ(State().pen_x, c.want_x) << "code " << c.code;
    EXPECT_EQ(State().pen_y, c.want_y) << "code " << c.code;
  }
}

TEST_F(TextLayoutTest, PagedFontAdvancesHalfACellForOneByteGlyphs) {
  DrawSelectFont(kPagedFont);  // cell 28
  // The width follows the mapped glyph code, not the character: 0x0041 is one byte and advances
  // 14, 0x82A0 is two bytes and advances the full 28.
  MapGlyph(u'A', 0x0041);
  MapGlyph(0x3042, 0x82A0);
  DrawSetPen(0.0f, 0.0f);
  DrawAdvancePen(u'A');
  EXPECT_EQ(State().pen_x, 14.0f);
  DrawAdvancePen(0x3042);
  EXPECT_EQ(State().pen_x, 42.0f);
  DrawAdvancePen(u'B');  // not in the map yet: code 0, a one-byte glyph
  EXPECT_EQ(State().pen_x, 56.0f);
}

TEST_F(TextLayoutTest, AlignLine) {
  struct Case {
    const char* what;
    bool box;
    uint32_t mode;
    // Codes 2 and 3 stand in a literal of their own because a hex escape takes all hex digits that
    // follow it: "\x02AB" in one piece would be the single character 0x02AB.
    std::u16string text;
    float want_x;
  };
  // Font 0: "AB" is 32 wide. Box from x 100, 200 wide; without the box the
  // line starts at x 400.
  const Case cases[] = {
      {"centred in the box", true, kAlignCentre, u"AB", 184},
      {"right in the box", true, kAlignRight, u"AB", 268},
      {"code 2 centres whatever the mode", true, kAlignLeft, u"\x02" u"AB", 184},
      {"code 3 aligns right", true, kAlignCentre, u"\x03" u"AB", 268},
      {"mode 3 is left", true, 3, u"AB", 100},
      {"only the line up to its newline counts", true, kAlignCentre, u"AB\nCDEF", 184},
      {"an empty line stays", true, kAlignCentre, u"", 100},
      {"centred on the line start", false, kAlignCentre, u"AB", 384},
      {"ending at the line start", false, kAlignRight, u"AB", 368},
      {"only exactly 1 or 2 act", true, 0x101, u"AB", 100},
      {"a line longer than the box counts up to where it wraps", true, kAlignCentre, u"ABCDEFGHIJKLMNOP", 104},
      {"and ends there when aligned right", true, kAlignRight, u"ABCDEFGHIJKLMNOP", 108},
      {"without a box the first line ends at the line start", false, kAlignRight, u"AB\nCDEF", 368},
  };
  // In the box "AB" is centred at 100 + (200 - 32) / 2 = 184 and ends right at 300 - 32 = 268. Of
  // the sixteen letters twelve fit, 192 wide, which gives 104 and 108. Without a box the line
  // start is the anchor: 400 - 16 = 384 or 400 - 32 = 368.
  for (const Case& c : cases) {
    if (c.box) {
      SetBox(100, 20, 300, 120);
    } else {
      // Ends the box of the case before as well; otherwise the text would be aligned to that box.
      DrawSetPen(400.0f, 20.0f);
    }
    DrawSetMode(c.mode);
    AlignTextLine(Wide(c.text));
    EXPECT_EQ(State().pen_x, c.want_x) << c.what;
    EXPECT_EQ(State().pen_y, 20.0f) << c.what;
  }
}

// The right edge is inclusive: 132 + 16 = 148 fits, 133 + 16 does not. A closing mark may pass it
// by its own width, so it fits up to pen x 148. The bottom is inclusive too, 36 + 16 = 52, and is
// tested before the width. The paged cases start at y 4, above the box, which does not count
// against them.
TEST_F(TextLayoutTest, CheckCharFit) {
  struct Case {
    const char* what;
    int32_t font;
    float pen_x, pen_y;
    uint16_t code;
    int32_t want;
  };
  // Box x 100..148, y 20..52: 48 wide, 32 high. Font 0 cells are 16 x 16,
  // font 5's 28 x 32 (half width 14).
  const Case cases[] = {
      {"fits", 0, 100, 20, u'A', kGlyphFits},
      {"ends exactly at the edge", 0, 132, 20, u'A', kGlyphFits},
      {"one unit over", 0, 133, 20, u'A', kGlyphNeedsNewLine},
      {"a closing mark hangs by its width", 0, 148, 20, 0x3001, kGlyphFits},
      {"a closing mark hangs no further", 0, 149, 20, 0x3001, kGlyphNeedsNewLine},
      {"newline always fits", 0, 500, 20, 10, kGlyphFits},
      {"control codes always fit", 0, 500, 20, 2, kGlyphFits},
      {"last line still fits", 0, 100, 36, u'A', kGlyphFits},
      {"box full", 0, 100, 37, u'A', kTextBoxFull},
      {"box full before too wide", 0, 140, 37, u'A', kTextBoxFull},
      {"half-width glyph of the paged font", kPagedFont, 134, 4, u'A', kGlyphFits},
      {"full-width glyph of the paged font", kPagedFont, 134, 4, 0x3042, kGlyphNeedsNewLine},
  };
  MapGlyph(u'A', 0x0041);
  MapGlyph(0x3042, 0x82A0);
  for (const Case& c : cases) {
    DrawSelectFont(c.font);
    SetBox(100, 20, 148, 52);
    // The pen is placed after the box, since setting the box moves it to the corner.
    State().pen_x = c.pen_x;
    State().pen_y = c.pen_y;
    EXPECT_EQ(CheckGlyphInTextBox(c.code), c.want) << c.what;
  }

  DrawSelectFont(0);
  DrawSetPen(1000.0f, 1000.0f);
  EXPECT_EQ(CheckGlyphInTextBox(u'A'), kGlyphFits) << "without a box";
}

// Half-width cells are 16 texels wide. Code 0 lies 32 before the first glyph and wraps to 224, row
// 14, hence top 448. 0x82A0 has index 189 + 96 = 285 in block 2; less the 256 cells of page 2 it
// is cell 29 of page 3, column 13 of row 1.
TEST_F(TextLayoutTest, PagedGlyphItems) {
  struct Case {
    const char* what;
    uint16_t glyph;
    uint32_t page;
    float left, top, right, bottom;
  };
  // Font 5: 32 x 32 texel cells, 16 x 16 cells a page; pages 0 and 1 are
  // half-width.
  const Case cases[] = {
      {"'A' on page 0", 0x0041, 0, 16, 64, 32, 96},
      {"half-width kana on page 1", 0x00B1, 1, 16, 32, 32, 64},
      {"another one-byte code", 0x0000, 0, 0, 448, 16, 480},
      {"a code below 0x8100 is one byte", 0x8041, 0, 16, 64, 32, 96},
      {"block 2, second lead byte", 0x82A0, 3, 13 * 32, 32, 14 * 32, 64},
      {"block 3's first code is its first cell", 0x889F, 5, 0, 0, 32, 32},
  };
  DrawSelectFont(kPagedFont);
  DrawSetPen(50.0f, 60.0f);
  DrawSwapColor(0x80FFFFFFu);
  State().glyph_aux_value = 7.0f;
  for (const Case& c : cases) {
    // The same character is mapped anew for each case, so only the map entry can account for the
    // different cells.
    MapGlyph(0x4E00, c.glyph);
    GuestStackScratch scratch(sizeof(draw::DrawItem));
    GuestPtr<draw::DrawItem> item{scratch.address()};
    draw::InitDrawItemFull(item);
    BuildGlyphDrawItem(0x4E00, item);
    EXPECT_EQ(item->image_id, (*kPagedFontPages)[c.page].get()) << c.what;
    EXPECT_EQ(item->source[0], c.left) << c.what;
    EXPECT_EQ(item->source[1], c.top) << c.what;
    EXPECT_EQ(item->source[2], c.right) << c.what;
    EXPECT_EQ(item->source[3], c.bottom) << c.what;
    EXPECT_TRUE(item->flags & draw::kDrawSourceSet) << c.what;
    EXPECT_EQ(item->position[0], 50.0f);
    EXPECT_EQ(item->position[1], 60.0f);
    // The 32 texels of a cell are drawn 28 units wide, also for half-width glyphs, whose 16 texels
    // then cover the 14 units of their advance.
    EXPECT_EQ(item->scale[0], 28.0f / 32.0f);
    EXPECT_EQ(item->scale[1], 1.0f);
    EXPECT_EQ(item->colour, 0x80FFFFFFu);
    EXPECT_EQ(item->shear[0], 7.0f);
  }
}

TEST_F(TextLayoutTest, GlyphItemStaysAsInitialisedWithoutAPagedGlyph) {
  struct Case {
    const char* what;
    int32_t font;
  };
  const Case cases[] = {{"a code of no block", kPagedFont}, {"a grid font", 0}};
  // 0x8500 lies in no block of the paged font, so the lookup finds no cell. In the second case the
  // font has no pages at all.
  MapGlyph(0x4E00, 0x8500);
  for (const Case& c : cases) {
    DrawSelectFont(c.font);
    GuestStackScratch scratch(sizeof(draw::DrawItem));
    GuestPtr<draw::DrawItem> item{scratch.address()};
    draw::InitDrawItemFull(item);
    std::vector<uint8_t> before(sizeof(draw::DrawItem));
    std::memcpy(before.data(), reinterpret_cast<const uint8_t*>(item.get()), before.size());

    BuildGlyphDrawItem(0x4E00, item);

    // Comparing all bytes also catches a single field, such as position or colour, written before
    // the build gives up.
    EXPECT_EQ(std::memcmp(before.data(), reinterpret_cast<const uint8_t*>(item.get()), before.size()), 0) << c.what;
  }
}

}  // namespace
}  // namespace korvend::text::test
