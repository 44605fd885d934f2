/*
 * These tests put pen, mode and word_wrap on the current DrawState record, measure short strings
 * and compare the results with sums of 16 x 16 cells. They run from the size of unwrapped text,
 * through the end of a single line and the height of wrapped text, to the rectangle of aligned
 * text and text longer than the buffer. Measuring shares that record with drawing, so several
 * tests also check that the pen, or the whole record, comes back unchanged.
 */
#include "game/text/draw_state.h"
#include "game/text/text_measure.h"
#include "game/text/text_pen.h"
#include "tests/game/text/text_layout_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace korvend::text::test {
namespace {

// Font 0 throughout: 16 x 16 cells at scale 1, so a character is 16 wide and
// a line 16 high.
using TextMeasureTest = TextLayoutTest;

// Copies the record byte by byte, so a comparison notices a change in any field without naming the
// fields.
std::vector<uint8_t> RecordBytes(const DrawState& state) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&state);
  return {bytes, bytes + sizeof(DrawState)};
}

TEST_F(TextMeasureTest, TextWidthAndHeightOfAllLinesAndOfTheFirst) {
  struct Case {
    std::u16string text;
    float width, height, first_width, first_height;
  };
  // In the last case the final newline opens an empty third line, so the height is 3 * 16 = 48.
  // MeasureWrappedText counts differently: there a last newline adds no line.
  const Case cases[] = {
      {u"", 0, 16, 0, 16},
      {u"ABC", 48, 16, 48, 16},
      {u"AB\nCDEF", 64, 32, 32, 16},
      {u"ABCD\nE\n", 64, 48, 64, 16},
  };
  DrawSetPen(10.0f, 20.0f);
  for (const Case& c : cases) {
    // No expected size is negative, so an output that the call leaves unwritten fails the
    // comparison.
    float w = -1, h = -1, w1 = -1, h1 = -1;
    const GuestPtr<be_u16> text = Wide(c.text);
    MeasureText(text, &w, &h, &w1, &h1);
    EXPECT_EQ(w, c.width) << "width";
    EXPECT_EQ(h, c.height) << "height";
    EXPECT_EQ(w1, c.first_width) << "first width";
    EXPECT_EQ(h1, c.first_height) << "first height";
    // Each output may be null; this call must still leave the pen where it was.
    MeasureText(text, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(State().pen_x, 10.0f);
    EXPECT_EQ(State().pen_y, 20.0f);
  }
}

TEST_F(TextMeasureTest, LineEndsAtItsNewlineOrWhereItWraps) {
  struct Case {
    const char* what;
    uint8_t word_wrap;
    std::u16string text;
    float max_width;
    uint32_t end;  // index of the returned character
    float width;
  };
  // Word wrap at 72 fits four cells of "aa bb" (64) but not five (80), so the line goes back to
  // the space: the end is index 3, past the space, while the width of 32 leaves the space out. The
  // closing mark is the exception to the limit: it stays although 48 is more than 40.
  const Case cases[] = {
      {"a width of 0 never wraps", 0, u"ABCDEFGHIJ\nK", 0, 10, 160},
      {"ends at the terminator", 0, u"ABC", 100, 3, 48},
      {"ends before the character past the width", 0, u"ABC", 40, 2, 32},
      {"a closing mark stays on the line", 0, u"AB\x3002", 40, 3, 48},
      {"a first character wider than the line is not taken", 0, u"AB", 8, 0, 0},
      {"word wrap ends after the last space", 1, u"aa bb", 72, 3, 32},
      {"word wrap runs to the terminator", 1, u"aa bb", 200, 5, 80},
      {"word wrap runs to the newline", 1, u"aa\nbb", 200, 2, 32},
      {"a first word wider than the line is not taken", 1, u"aaaa b", 40, 0, 0},
  };
  DrawSetPen(10.0f, 20.0f);
  for (const Case& c : cases) {
    State().word_wrap = c.word_wrap;
    const GuestPtr<be_u16> text = Wide(c.text);
    float width = -1, height = -1;
    const GuestPtr<be_u16> end = MeasureTextLine(text, &width, &height, c.max_width);
    // Characters are two bytes wide in guest memory, so index 3 lies 6 bytes past the start.
    EXPECT_EQ(end.address(), text.address() + 2 * c.end) << c.what;
    EXPECT_EQ(width, c.width) << c.what;
    EXPECT_EQ(height, 16.0f) << c.what;
    EXPECT_EQ(State().pen_x, 10.0f) << c.what;
    EXPECT_EQ(State().pen_y, 20.0f) << c.what;
  }
}

TEST_F(TextMeasureTest, WrappedTextHeightAlwaysEnds) {
  struct Case {
    const char* what;
    uint8_t word_wrap;
    std::string text;
    float max_width;
    float height;
  };
  // MeasureTextLine takes nothing when the first character or word is too wide, so the height loop
  // has to move on by itself or it would never end. "a bbbbbb\nc" at 40 gives the lines "a",
  // "bbbbbb" and "c", which is 48.
  const Case cases[] = {
      {"one line per newline", 0, "AB\nCD\nE", 0, 48},
      {"a last newline adds no line", 0, "AB\n", 0, 16},
      {"empty text is one line", 0, "", 0, 16},
      {"lines wrap at the width", 0, "ABCDE", 40, 48},
      {"word wrap breaks after spaces", 1, "aa bb cc", 72, 48},
      {"characters wider than the line take a line each", 0, "ABC", 8, 48},
      {"words wider than the line take a line each", 1, "aaaa bbbb", 40, 32},
      {"a wide word after a fitting one", 1, "a bbbbbb\nc", 40, 48},
  };
  for (const Case& c : cases) {
    State().word_wrap = c.word_wrap;
    float height = -1;
    MeasureWrappedText(Narrow(c.text), &height, c.max_width);
    EXPECT_EQ(height, c.height) << c.what;
  }

  // A failed conversion leaves the output as the caller set it, here -1.
  float height = -1;
  MeasureWrappedText(Narrow("AB\xFF"), &height, 0);
  EXPECT_EQ(height, -1.0f) << "text that cannot be converted is not measured";
}

TEST_F(TextMeasureTest, RectOfTheAlignedTextAndTheRecordKept) {
  struct Case {
    const char* what;
    float pen_x, pen_y;
    uint32_t mode;
    std::string text;
    int32_t left, top, right, bottom;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // The negative case expects a right edge of 6, the truncated left edge -10 plus one cell;
  // truncating -10.5 + 16 = 5.5 would give 5. Centring moves the start left by half the width: 100
  // - 16 = 84.
  const Case cases[] = {
      {"edges truncate toward zero", 10.5f, 20.75f, kAlignLeft, "AB\nC", 10, 20, 42, 52},
      {"negative edges too", -10.5f, -20.75f, kAlignLeft, "A", -10, -20, 6, -4},
      {"aligned first", 100, 20, kAlignCentre, "AB", 84, 20, 116, 36},
      {"held to the top of the range", 3e9f, 3e9f, kAlignLeft, "AB", kMax, kMax, kMax, kMax},
      {"held to the bottom of the range", -3e9f, -3e9f, kAlignLeft, "AB", kMin, kMin, kMin, kMin},
  };
  GuestStackScratch scratch(sizeof(TextBoxRect));
  const GuestPtr<TextBoxRect> rect{scratch.address()};
  for (const Case& c : cases) {
    // Set directly: pen placements would read large values as screen anchors.
    State().pen_x = c.pen_x;
    State().pen_y = c.pen_y;
    State().line_start_x = c.pen_x;
    State().mode = c.mode;
    const std::vector<uint8_t> before = RecordBytes(State());
    MeasureTextRect(rect, Narrow(c.text));
    EXPECT_EQ(rect->left, c.left) << c.what;
    EXPECT_EQ(rect->top, c.top) << c.what;
    EXPECT_EQ(rect->right, c.right) << c.what;
    EXPECT_EQ(rect->bottom, c.bottom) << c.what;
    EXPECT_EQ(RecordBytes(State()), before) << c.what;
  }

  *rect = TextBoxRect{be_i32{1}, be_i32{2}, be_i32{3}, be_i32{4}};
  MeasureTextRect(rect, GuestPtr<char>{});
  EXPECT_EQ(rect->right, 3) << "no text: the rectangle stays";
  // With a null rectangle there is nothing to compare; the call just has to return.
  MeasureTextRect(GuestPtr<TextBoxRect>{}, Narrow("AB"));
}

TEST_F(TextMeasureTest, TextLongerThanTheBufferIsCutAndTheNextRecordStaysUntouched) {
  // The two records are one block, so a write past the end of the first would disturb this
  // pattern.
  std::memset(static_cast<void*>(gSecondDrawState.get()), 0x5A, sizeof(DrawState));
  const std::vector<uint8_t> next = RecordBytes(*gSecondDrawState);
  // A character left from an earlier, longer text must not be measured.
  State().wide_text[kTextBufferLength - 1] = u'\n';
  const GuestPtr<char> text = Narrow(std::string(2000, 'A'));
  DrawSetPen(0.0f, 0.0f);

  float height = -1;
  MeasureWrappedText(text, &height, 0);
  EXPECT_EQ(height, 16.0f);
  EXPECT_EQ(State().wide_text[kTextBufferLength - 2], u'A');
  EXPECT_EQ(State().wide_text[kTextBufferLength - 1], 0);
  EXPECT_EQ(State().wide_text_end, 0);

  GuestStackScratch scratch(sizeof(TextBoxRect));
  const GuestPtr<TextBoxRect> rect{scratch.address()};
  MeasureTextRect(rect, text);
  // The last slot of the buffer is kept for the terminator, so 1023 of the 2000 characters are
  // measured.
  EXPECT_EQ(rect->right, 1023 * 16);
  EXPECT_EQ(rect->bottom, 16);

  EXPECT_EQ(RecordBytes(*gSecondDrawState), next);
}

}  // namespace
}  // namespace korvend::text::test
