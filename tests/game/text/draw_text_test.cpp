// Strings laid out and drawn, read back from the draw items they queue:
// positions, glyph cells and layers, with and without a text box and word
// wrap, with a grid font and the paged font; and formatted text.

#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/text/draw_text.h"
#include "game/text/draw_text_format.h"
#include "game/text/image_constants_text.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "tests/game/draw/draw_layer_fixture.h"
#include "tests/support/log_recorder.h"
#include "text_state_fixture.h"

#include <array>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::text::test {
namespace {

using draw::test::GuestBytes;
using draw::test::LayerEntries;

constexpr int32_t kDefaultTextLayer = 3;  // TextLayerTable at the default selector
constexpr float kCell = 16.0f;            // font 0: 16 x 16 units, 16 x 16 texels, cells from 32

// Equality is exact, floats included. The expected positions are sums of whole units and simple
// fractions, which a float holds without rounding.
struct Glyph {
  uint16_t code;  // from the cell, for font 0
  float x;
  float y;
  int32_t layer;
  bool operator==(const Glyph&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Glyph& g) {
  return os << "{" << g.code << " '" << static_cast<char>(g.code) << "' at " << g.x << ", " << g.y << " layer "
            << g.layer << "}";
}

// Every queued glyph of font 0, layer by layer in queue order.
std::vector<Glyph> QueuedGlyphs() {
  std::vector<Glyph> glyphs;
  for (int32_t layer = 0; layer < draw::kDrawLayerCount; ++layer) {
    for (const GuestPtr<draw::DrawLayerEntry>& entry : LayerEntries(layer)) {
      const draw::DrawItem& item = entry->item;
      // Recovers the character from the source rectangle. 'A' is cell 0x41 - 0x20 = 33, at column
      // 1 and row 2, so its source starts at (16, 32), which gives 2 * 16 + 1 = 33 again.
      const int32_t column = static_cast<int32_t>(item.source[0] / kCell);
      const int32_t row = static_cast<int32_t>(item.source[1] / kCell);
      const int32_t cell = row * 16 + column;
      glyphs.push_back({static_cast<uint16_t>(0x20 + cell), item.position[0], item.position[1], layer});
    }
  }
  return glyphs;
}

class DrawTextTest : public TextStateFixture {
 protected:
  // The base state has to exist first; the entry pool and the asset module are then constructed
  // anew for each test.
  void SetUp() override {
    TextStateFixture::SetUp();
    draw::ConstructDrawLayerEntryPool(draw::test::Pool());
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  }

  // Draws `text` from the state's own wide buffer.
  static void Draw(std::u16string_view text) {
    DrawState& state = State();
    // The text and its terminator must fit in wide_text.
    for (size_t i = 0; i < text.size(); ++i) state.wide_text[i] = text[i];
    state.wide_text[text.size()] = 0;
    DrawTextString(GuestPtrTo(&state.wide_text[0]));
  }

  static void SetBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    GuestPtr<TextBoxRect> rect{GuestBytes(sizeof(TextBoxRect))};
    rect->left = left;
    rect->top = top;
    rect->right = right;
    rect->bottom = bottom;
    DrawSetTextBox(rect);
  }

  static uint32_t GuestString(std::string_view text) {
    // One byte more than the text, for the terminator.
    const uint32_t address = GuestBytes(static_cast<uint32_t>(text.size() + 1));
    std::memcpy(GuestRecord<char>(address), text.data(), text.size());
    return address;
  }
};

Glyph At(char16_t code, float x, float y, int32_t layer = kDefaultTextLayer) { return {code, x, y, layer}; }

TEST_F(DrawTextTest, NewlineStartsTheNextLineAndALeadingTwoCentresIt) {
  DrawSetPen(100.0f, 50.0f);
  // B starts at 100 + 16. The newline goes back to x 100 and down to 50 + 16, and the code 2 moves
  // C left by half a cell, to 92. The literal is split because C is a hex digit and would
  // otherwise join the escape.
  Draw(u"AB\n\x02" u"C");
  const std::vector<Glyph> expected = {At('A', 100, 50), At('B', 116, 50), At('C', 92, 66)};
  EXPECT_EQ(QueuedGlyphs(), expected);
}

// A tab is four full advances, 4 * (16 + 2) = 72, so B lands at 90. Code 1 advances half a cell
// and code 4 a quarter, each plus the spacing of 2, which gives 28 and 24. Code 5 advances
// nothing, not even the spacing.
TEST_F(DrawTextTest, TabAndFractionalSpacesAdvanceWithTheCharacterSpacingAndDrawNothing) {
  struct Case {
    std::u16string_view text;
    float b_x;
  };
  // After A the pen is at 16 + 2.
  const Case cases[] = {
      {u"A\tB", 18 + (16 + 2) * 4.0f},
      {u"A\x01" u"B", 18 + 16 * 0.5f + 2},
      {u"A\x04" u"B", 18 + 16 * 0.25f + 2},
      {u"A\x05" u"B", 18},
  };
  for (const Case& c : cases) {
    // Items stay queued from one case to the next unless they are dropped here.
    draw::ResetDrawLayers();
    DrawSetPen(0.0f, 0.0f);
    DrawSetSpacing(2.0f, 0.0f);
    Draw(c.text);
    const std::vector<Glyph> expected = {At('A', 0, 0), At('B', c.b_x, 0)};
    EXPECT_EQ(QueuedGlyphs(), expected) << int{c.text[1]};
  }
}

TEST_F(DrawTextTest, WithoutABoxALineNeverBreaks) {
  DrawSetPen(0.0f, 0.0f);
  Draw(std::u16string(200, u'W'));
  const std::vector<Glyph> glyphs = QueuedGlyphs();
  ASSERT_EQ(glyphs.size(), 200u);
  EXPECT_EQ(glyphs.back(), At('W', 199 * kCell, 0));
}

TEST_F(DrawTextTest, InABoxTheCharacterThatDoesNotFitStartsTheNextLine) {
  // The box is 50 wide. C ends at 58, inside the right edge of 60, but D would end at 74 and moves
  // to the left edge one line down.
  SetBox(10, 20, 60, 100);
  Draw(u"ABCDE");
  const std::vector<Glyph> expected = {At('A', 10, 20), At('B', 26, 20), At('C', 42, 20), At('D', 10, 36),
                                       At('E', 26, 36)};
  EXPECT_EQ(QueuedGlyphs(), expected);
}

TEST_F(DrawTextTest, WordWrapMovesWholeWordsAndDropsTheSpaceThatBreaks) {
  // Four cells fill the width of 64. The space after abcd would start at 64, so it causes the
  // break and is dropped. The space after ef fits at 32 and is queued like a glyph, but gh would
  // then end at 80 and wraps.
  SetBox(0, 0, 64, 100);
  State().word_wrap = 1;
  Draw(u"abcd ef gh");
  const std::vector<Glyph> expected = {At('a', 0, 0),   At('b', 16, 0),  At('c', 32, 0),
                                       At('d', 48, 0),  At('e', 0, 16),  At('f', 16, 16),
                                       At(' ', 32, 16), At('g', 0, 32),  At('h', 16, 32)};
  EXPECT_EQ(QueuedGlyphs(), expected);
}

TEST_F(DrawTextTest, WordWiderThanTheBoxBreaksUntilTheBoxIsFullAndIsNotDrawn) {
  // abcd needs 64 units and the box has 40, so no line can take it. The breaks move the pen to y
  // 16 and then 32, where a line would end at 48, below the box, and the string stops with the
  // word undrawn.
  SetBox(0, 0, 40, 40);
  State().word_wrap = 1;
  Draw(u"x abcd");
  const std::vector<Glyph> expected = {At('x', 0, 0), At(' ', 16, 0)};
  EXPECT_EQ(QueuedGlyphs(), expected);
  EXPECT_EQ(State().pen_x, 0.0f);
  EXPECT_EQ(State().pen_y, 32.0f) << "two breaks, then the third line does not fit";
}

TEST_F(DrawTextTest, NewlineEndsTheWordThatIsTriedAhead) {
  // Two lines fit. The word before a newline is measured on its own line,
  // not together with the next line's first word.
  SetBox(0, 0, 80, 32);
  State().word_wrap = 1;
  // The third line would end at 48, below the bottom of 32, so ef is not drawn.
  Draw(u"ab\ncd\nef");
  const std::vector<Glyph> expected = {At('a', 0, 0), At('b', 16, 0), At('c', 0, 16), At('d', 16, 16)};
  EXPECT_EQ(QueuedGlyphs(), expected);
}

TEST_F(DrawTextTest, BoxLowerThanALineDrawsNothing) {
  // A line is 16 high and the box 10. The height is tested before anything is drawn, so the pen
  // stays at the corner.
  SetBox(0, 0, 100, 10);
  Draw(u"AB");
  EXPECT_TRUE(QueuedGlyphs().empty());
  EXPECT_EQ(State().pen_x, 0.0f);
  EXPECT_EQ(State().pen_y, 0.0f);
}

TEST_F(DrawTextTest, ClosingMarkJustPastTheRightEdgeStaysOnTheLine) {
  struct Case {
    char16_t last;
    float x;
    float y;
  };
  // abc fills the box exactly. The two closing marks are drawn at 48, outside the box, so that
  // they don't begin a line, while an ordinary letter wraps.
  const Case cases[] = {{u'\u3002', 48, 0}, {u'\uFF5D', 48, 0}, {u'd', 0, 16}};
  for (const Case& c : cases) {
    draw::ResetDrawLayers();
    SetBox(0, 0, 48, 100);
    Draw(std::u16string(u"abc") + c.last);
    const std::vector<Glyph> glyphs = QueuedGlyphs();
    ASSERT_EQ(glyphs.size(), 4u) << int{c.last};
    EXPECT_EQ(glyphs[3].x, c.x) << int{c.last};
    EXPECT_EQ(glyphs[3].y, c.y) << int{c.last};
  }
}

TEST_F(DrawTextTest, BreakThatDoesNotMoveThePenDownEndsTheString) {
  korvend::test::LogRecorder log;
  SetBox(0, 0, 40, 100);
  // The cell height of 16 plus a spacing of -16. c would end at 48, past the 40, and a break
  // leaves it in the same place, so the string has to end there or it would break forever.
  DrawSetSpacing(0.0f, -kCell);  // a line height of 0
  Draw(u"abc");
  const std::vector<Glyph> expected = {At('a', 0, 0), At('b', 16, 0)};
  EXPECT_EQ(QueuedGlyphs(), expected);
  EXPECT_EQ(log.Texts("text", spdlog::level::warn).size(), 1u);
}

TEST_F(DrawTextTest, OneCharacterIsTestedAndDrawnWithoutMovingThePen) {
  DrawSetPen(30.0f, 40.0f);
  EXPECT_EQ(DrawTextChar('A'), kGlyphFits);
  // A tab reports that it fits but queues nothing, so A is the single glyph expected at the end.
  EXPECT_EQ(DrawTextChar('\t'), kGlyphFits);
  EXPECT_EQ(State().pen_x, 30.0f);
  // Too low a box reports that it is full, since a new line would not help. Too narrow a one,
  // below, asks for a new line. Neither draws the B.
  SetBox(0, 0, 100, 10);
  EXPECT_EQ(DrawTextChar('B'), kTextBoxFull);
  SetBox(0, 0, 10, 100);
  EXPECT_EQ(DrawTextChar('B'), kGlyphNeedsNewLine);
  const std::vector<Glyph> expected = {At('A', 30, 40)};
  EXPECT_EQ(QueuedGlyphs(), expected);
}

TEST_F(DrawTextTest, StringDrawsOnTheTableLayerOfItsSelectorThenTheDefaultReturns) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float selector;
    int32_t layer;
  };
  // The selector loses its fraction, 18.7 to 18, and is held in range: 40 gives the same layer as
  // 18, -5 gives 0. NaN also ends at 0 and so never becomes an index.
  const Case cases[] = {{3.0f, 3}, {18.7f, 18}, {40.0f, 18}, {-5.0f, 0}, {nan, 0}};
  for (const Case& c : cases) {
    draw::ResetDrawLayers();
    DrawSetPen(0.0f, 0.0f);
    DrawSetLayerOnce(c.selector);
    Draw(u"A");
    const std::vector<Glyph> expected = {At('A', 0, 0, c.layer)};
    EXPECT_EQ(QueuedGlyphs(), expected) << c.selector;
    EXPECT_EQ(State().current_layer, static_cast<float>(kDefaultTextLayer)) << c.selector;
  }
}

TEST_F(DrawTextTest, EmptyStringDrawsNothingAndStillResetsTheLayer) {
  // The one-time layer must end with this string although no glyph used it, or it would leak into
  // the next one.
  DrawSetLayerOnce(4.0f);
  Draw(u"");
  EXPECT_TRUE(QueuedGlyphs().empty());
  EXPECT_EQ(State().current_layer, static_cast<float>(kDefaultTextLayer));
}

// Paged glyphs are compared by image and source rectangle, because the cell arithmetic of
// QueuedGlyphs holds for font 0 alone.
struct PagedGlyph {
  uint32_t image;
  std::array<float, 4> source;
  float x;
  bool operator==(const PagedGlyph&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PagedGlyph& g) {
  return os << "{image 0x" << std::hex << g.image << std::dec << " source " << g.source[0] << ", " << g.source[1]
            << ", " << g.source[2] << ", " << g.source[3] << " at " << g.x << "}";
}

// The paged font: 32 x 32 texel cells, 28 units wide; 16 x 16 cells a page.
class PagedTextTest : public DrawTextTest {
 protected:
  void SetUp() override {
    DrawTextTest::SetUp();
    // The selection comes after the base setup, which would otherwise leave font 0 current. The
    // map entries below turn UTF-16 units into Shift-JIS codes, and the code decides the page and
    // cell.
    DrawSelectFont(kPagedFont);
    TextMap('A') = 0x0041;
    TextMap(u'\uFF71') = 0x00B1;  // half-width katakana
    TextMap(u'\u3042') = 0x82A0;  // block 2: index 189 + 0x60
    TextMap(u'\u4E00') = 0x88EA;  // block 3: index 0x88EA - 0x889F = 75
  }

  static be_u16& TextMap(char16_t c) { return gTextMapRecord->text_map[c]; }

  static std::vector<PagedGlyph> QueuedPagedGlyphs() {
    std::vector<PagedGlyph> glyphs;
    for (const GuestPtr<draw::DrawLayerEntry>& entry : LayerEntries(kDefaultTextLayer)) {
      const draw::DrawItem& item = entry->item;
      glyphs.push_back({item.image_id, {item.source[0], item.source[1], item.source[2], item.source[3]},
                        item.position[0]});
    }
    return glyphs;
  }
};

TEST_F(PagedTextTest, SingleByteGlyphsUseHalfCellsOfPagesZeroAndOneAndTwoByteGlyphsTheirBlocksPages) {
  DrawSetPen(0.0f, 0.0f);
  Draw(u"A\uFF71\u3042\u4E00");
  // The low digits of the image are the page. Index 189 + 0x60 = 285 is one page of 256 plus 29,
  // so row 1 and column 13, with the source at (13 * 32, 32). Single-byte glyphs use 16 of the 32
  // texels and advance 14 units, two-byte ones 28, hence x at 0, 14, 28 and 56.
  const std::vector<PagedGlyph> expected = {
      {0x00020000, {16, 64, 32, 96}, 0},      // page 0, column 1, row 2
      {0x00020001, {16, 32, 32, 64}, 14},     // page 1, column 1, row 1
      {0x00020003, {416, 32, 448, 64}, 28},   // page 2 + 1, column 13, row 1
      {0x00020005, {352, 128, 384, 160}, 56}, // page 5, column 11, row 4
  };
  EXPECT_EQ(QueuedPagedGlyphs(), expected);
}

TEST_F(PagedTextTest, PageSetWithoutCellsDrawsNoTwoByteGlyph) {
  // Works on copies of the page set and the font entry, so the table shared with other tests keeps
  // its rows.
  GuestPtr<GlyphPageSet> empty{GuestBytes(sizeof(GlyphPageSet))};
  std::memcpy(static_cast<void*>(empty.get()), State().font->page_set.get(), sizeof(GlyphPageSet));
  empty->page_rows = 0;
  GuestPtr<FontTableEntry> font{GuestBytes(sizeof(FontTableEntry))};
  std::memcpy(static_cast<void*>(font.get()), State().font.get(), sizeof(FontTableEntry));
  font->page_set = empty;
  State().font = font;

  DrawSetPen(0.0f, 0.0f);
  Draw(u"\u3042A");
  // A stands at 28, the full advance of the two-byte character that was skipped.
  const std::vector<PagedGlyph> expected = {{0x00020000, {16, 64, 32, 96}, 28}};
  EXPECT_EQ(QueuedPagedGlyphs(), expected) << "only the single-byte glyph, after the pen passed the other";
}

TEST_F(DrawTextTest, FormattedTextIsDrawn) {
  DrawSetPen(0.0f, 0.0f);
  DrawTextFormat(GuestString("%d pt%c"), 42, 's');
  const std::vector<Glyph> expected = {At('4', 0, 0),  At('2', 16, 0), At(' ', 32, 0),
                                       At('p', 48, 0), At('t', 64, 0), At('s', 80, 0)};
  EXPECT_EQ(QueuedGlyphs(), expected);
  // The formatted bytes remain in narrow_text after the drawing.
  EXPECT_STREQ(State().narrow_text, "42 pts");
}

TEST_F(DrawTextTest, FormattedTextOverTheBufferIsCutToWholeCharacters) {
  struct Case {
    std::string text;
    size_t glyphs;
    size_t warnings;
  };
  std::string accented;
  for (int i = 0; i < 600; ++i) accented += "\xC3\xA9";
  // 1,100 letters are cut to the 1,023 bytes that fit before the terminator. The accented letter
  // takes two bytes, so 511 of them fill 1,022 and the last byte holds half of another. That byte
  // stays in the buffer, but it is not drawn and causes the one warning.
  const Case cases[] = {
      {std::string(1100, 'x'), 1023, 0},
      {accented, 511, 1},  // byte 1,023 starts a character it cannot hold
  };
  for (const Case& c : cases) {
    // A recorder for each case, so that the warnings are counted per case.
    korvend::test::LogRecorder log;
    draw::ResetDrawLayers();
    DrawSetPen(0.0f, 0.0f);
    DrawTextFormat(GuestString("%s"), FormatArg::String(GuestString(c.text)));
    EXPECT_EQ(strnlen(State().narrow_text, kTextBufferLength), 1023u);
    EXPECT_EQ(QueuedGlyphs().size(), c.glyphs) << c.text.substr(0, 2);
    EXPECT_EQ(log.Texts("text", spdlog::level::warn).size(), c.warnings) << c.text.substr(0, 2);
  }
}

TEST_F(DrawTextTest, TextWithBytesOfNoEncodingIsDrawnUpToThem) {
  korvend::test::LogRecorder log;
  // Leaves older characters in the wide buffer. If the converted "ab" were not terminated, the
  // "ale text" behind it would be drawn as well.
  Draw(u"stale text of an earlier string");
  draw::ResetDrawLayers();
  DrawSetPen(0.0f, 0.0f);
  // The byte 0xFF occurs in no UTF-8 text, so conversion stops there and cd is lost too. The
  // literal is split because c and d are hex digits.
  DrawTextFormat(GuestString("ab\xFF" "cd"));
  const std::vector<Glyph> expected = {At('a', 0, 0), At('b', 16, 0)};
  EXPECT_EQ(QueuedGlyphs(), expected);
  EXPECT_EQ(log.Texts("text", spdlog::level::warn).size(), 1u);
}

}  // namespace
}  // namespace korvend::text::test
