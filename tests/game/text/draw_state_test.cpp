/*
 * Exercises the calls that change the current draw state: font selection, pen placement, text box,
 * colour and layer. Each test changes the state through these calls and reads the fields back
 * through State(). Much of what is checked is side effects, such as a selection that resets the
 * mode or a pen placement that turns the box off, so the order of calls inside a test matters.
 * Nothing is drawn here.
 */
#include "game/text/draw_state.h"
#include "game/text/image_constants_text.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "tests/game/text/text_state_fixture.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvend::text::test {
namespace {

using DrawStateTest = TextStateFixture;

TEST_F(DrawStateTest, SelectFontLoadsTheEntryAndKeepsPenSpacingAndSavedColour) {
  // These values differ from what a selection loads, so a field that is kept can be told from one
  // that is reset.
  DrawSetPen(30.0f, 40.0f);
  DrawSetSpacing(2.0f, 3.0f);
  DrawPushColor(0x11223344u);
  DrawSetLayer(4.0f);
  DrawSetMode(kAlignRight);
  State().glyph_aux_value = 7.0f;

  DrawSelectFont(2);

  const FontTableEntry& entry = (*FontTable)[2];
  const DrawState& s = State();
  EXPECT_EQ(s.font_index, 2);
  EXPECT_EQ(s.font.address(), FontTable.address() + 2 * sizeof(FontTableEntry));
  EXPECT_EQ(s.cell_texel_width, static_cast<float>(entry.cell_texel_width.get()));
  EXPECT_EQ(s.cell_texel_height, static_cast<float>(entry.cell_texel_height.get()));
  EXPECT_EQ(s.cell_width, static_cast<float>(entry.cell_width.get()));
  EXPECT_EQ(s.cell_height, static_cast<float>(entry.cell_height.get()));
  EXPECT_EQ(s.units_per_texel_x, s.cell_width / s.cell_texel_width);
  EXPECT_EQ(s.units_per_texel_y, s.cell_height / s.cell_texel_height);
  EXPECT_EQ(s.colour, 0xFFFFFFFFu);
  EXPECT_EQ(s.scale_x, 1.0f);
  EXPECT_EQ(s.scale_y, 1.0f);
  EXPECT_EQ(s.mode, kAlignLeft);
  EXPECT_EQ(s.default_layer, 3.0f);  // the image's default layer
  EXPECT_EQ(s.current_layer, 3.0f);
  EXPECT_EQ(s.glyph_aux_value, 0.0f);
  // Untouched by a selection.
  EXPECT_EQ(s.pen_x, 30.0f);
  EXPECT_EQ(s.pen_y, 40.0f);
  EXPECT_EQ(s.char_spacing, 2.0f);
  EXPECT_EQ(s.line_spacing, 3.0f);
  // The push saved the white that was current before it. The selection resets the colour but
  // leaves this slot alone.
  EXPECT_EQ(s.saved_colour, 0xFFFFFFFFu);
}

TEST_F(DrawStateTest, SelectFontTurnsTheTextBoxOffButKeepsItsRectangle) {
  GuestStackScratch scratch(sizeof(TextBoxRect));
  GuestPtr<TextBoxRect> rect{scratch.address()};
  *rect = TextBoxRect{be_i32{10}, be_i32{20}, be_i32{110}, be_i32{70}};
  DrawSetTextBox(rect);

  DrawSelectFont(4);

  EXPECT_EQ(State().box_active, 0);
  // Right minus left, 110 - 10, and below it bottom minus top, 70 - 20. Both outlast the selection
  // although the box is off.
  EXPECT_EQ(State().box_width, 100.0f);
  EXPECT_EQ(State().box_height, 50.0f);
}

TEST_F(DrawStateTest, WordWrapFollowsTheLanguageFlagForFontsTwoToFive) {
  struct Case {
    int32_t language_flag;
    std::vector<int32_t> fonts;
    uint8_t word_wrap;
  };
  const Case cases[] = {
      {1, {2}, 1}, {1, {3}, 1}, {1, {5}, 1}, {1, {0, 1}, 0},
      {1, {4, 0}, 1},  // a later font never clears it
      {0, {2, 3, 4, 5}, 0},
      {1, {6}, 0},  // outside the table: nothing changes
  };
  for (const Case& c : cases) {
    // Selections never clear word_wrap, so without a fresh state a case that expects 0 would
    // inherit the 1 of an earlier case.
    SetUp();
    render::SetFrameRecordLanguageFlag(c.language_flag);
    for (int32_t font : c.fonts) DrawSelectFont(font);
    EXPECT_EQ(State().word_wrap, c.word_wrap) << "language flag " << c.language_flag << ", last font "
                                              << c.fonts.back();
  }
}

TEST_F(DrawStateTest, FontOutsideTheTableChangesNothingAndIsLogged) {
  // With the flag at 1 a selection may set word_wrap, so a partly applied one would show in the
  // byte comparison.
  render::SetFrameRecordLanguageFlag(1);
  std::vector<uint8_t> before(sizeof(DrawState));
  std::memcpy(before.data(), reinterpret_cast<const uint8_t*>(&State()), sizeof(DrawState));
  korvend::test::LogRecorder log;

  // Just below the table, the first index past its end, and the largest index, where computing an
  // entry address before the range check would overflow.
  for (int32_t n : {-1, kFontCount, 0x7FFFFFFF}) DrawSelectFont(n);

  EXPECT_EQ(std::memcmp(before.data(), reinterpret_cast<const uint8_t*>(&State()), sizeof(DrawState)), 0);
  const auto warnings = log.LinesAt(spdlog::level::warn);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0].category, "text");
  EXPECT_NE(warnings[0].text.find("font -1"), std::string::npos) << warnings[0].text;
  EXPECT_NE(warnings[2].text.find("font 2147483647"), std::string::npos) << warnings[2].text;
}

TEST_F(DrawStateTest, PenAnchors) {
  // An anchored coordinate is a code plus the bias plus an offset from the anchor. 0x10000 in x
  // means 640 and 0x80000 means 1280; 0x20000 in y means 360 and 0x40000 means 720. So 0x80000 +
  // bias - 40 becomes 1280 - 40 = 1240.
  const float bias = *kAnchorBias;
  struct Case {
    const char* what;
    int32_t font;
    float x, y;
    float want_x, want_y;
  };
  const Case cases[] = {
      {"centre x", 0, 0x10000 + bias + 10, 50, 650, 50},
      {"right edge", 1, 0x80000 + bias - 40, 50, 1240, 50},
      {"centre y", 2, 50, 0x20000 + bias + 5, 50, 365},
      {"bottom edge", 0, 50, 0x40000 + bias - 30, 50, 690},
      {"both anchored", 0, 0x80000 + bias - 40, 0x40000 + bias - 30, 1240, 690},
      {"only y anchored keeps x without the bias", 0, 100, 0x40000 + bias - 30, 100, 690},
      {"font 3 stores coordinates as passed", 3, 0x80000 + bias - 40, 50, 0x80000 + bias - 40, 50},
      {"anchor bits 3 are no code", 0, 0x30000 + bias, 50, 0x30000 + bias, 50},
      {"a vertical code in x is no code", 0, 0x40000 + bias, 50, 0x40000 + bias, 50},
      {"above the threshold without code bits", 0, 0x100000, 50, 0x100000, 50},
      {"below the threshold bits are not read", 0, -0x80000, 50, -0x80000, 50},
  };
  for (const Case& c : cases) {
    DrawSelectFont(c.font);
    // Set after the font, because a selection resets the mode as well; this way the left alignment
    // checked below can come from the pen placement alone.
    DrawSetMode(kAlignCentre);
    DrawSetPenAligned(c.x, c.y);
    const DrawState& s = State();
    EXPECT_EQ(s.pen_x, c.want_x) << c.what;
    EXPECT_EQ(s.pen_y, c.want_y) << c.what;
    EXPECT_EQ(s.line_start_x, c.want_x) << c.what;
    EXPECT_EQ(s.line_start_y, c.want_y) << c.what;
    EXPECT_EQ(s.mode, kAlignLeft) << c.what;
  }
}

// The rectangle is inverted on purpose: 100 - 200 gives the width -100 and 10 - 20 the height -10.
// Setting the box also puts the pen at its left top corner.
TEST_F(DrawStateTest, EveryPenPlacementClearsTheModeAndTheBox) {
  GuestStackScratch scratch(sizeof(TextBoxRect));
  GuestPtr<TextBoxRect> rect{scratch.address()};
  *rect = TextBoxRect{be_i32{200}, be_i32{20}, be_i32{100}, be_i32{10}};
  DrawSetTextBox(rect);
  EXPECT_EQ(State().box_active, 1);
  EXPECT_EQ(State().box_width, -100.0f) << "a box is never clamped";
  EXPECT_EQ(State().box_height, -10.0f);
  EXPECT_EQ(State().pen_x, 200.0f);
  EXPECT_EQ(State().pen_y, 20.0f);

  DrawSetMode(kAlignRight);
  // The move is relative to that corner: 200 + 5 = 205 and 20 - 2.5 = 17.5. The line start moves
  // along with the pen, so a following newline returns to the new place.
  DrawMovePen(5.0f, -2.5f);
  EXPECT_EQ(State().mode, kAlignLeft);
  EXPECT_EQ(State().box_active, 0);
  EXPECT_EQ(State().pen_x, 205.0f);
  EXPECT_EQ(State().line_start_y, 17.5f);

  DrawSetTextBox(rect);
  DrawSetMode(kAlignCentre);
  DrawSetPen(1.0f, 2.0f);
  EXPECT_EQ(State().mode, kAlignLeft);
  EXPECT_EQ(State().box_active, 0);

  // The mode is set before the box here, to show that placing the box resets it too.
  DrawSetMode(kAlignCentre);
  DrawSetTextBox(rect);
  EXPECT_EQ(State().mode, kAlignLeft);
}

TEST_F(DrawStateTest, ColourSlotIsOneDeepAndKeptAfterAPop) {
  DrawPopColor();
  EXPECT_EQ(State().colour, 0u) << "the slot holds 0 before any push";

  // The swap returns the old colour and does not touch the saved one. The first push then saves
  // 0xFF0000FF, and the second overwrites that with 0xFF00FF00, which is what a pop brings back.
  EXPECT_EQ(DrawSwapColor(0xFF0000FFu), 0u);
  DrawPushColor(0xFF00FF00u);
  DrawPushColor(0xFFFF0000u);
  EXPECT_EQ(State().colour, 0xFFFF0000u);
  DrawPopColor();
  EXPECT_EQ(State().colour, 0xFF00FF00u) << "the second push replaced the first saved colour";
  DrawSwapColor(1u);
  // A second pop without a push gives the same colour again, since popping copies the slot and
  // does not empty it.
  DrawPopColor();
  EXPECT_EQ(State().colour, 0xFF00FF00u);
}

TEST_F(DrawStateTest, LayerOnceLeavesTheDefaultAndCellQueriesSkipNullPointers) {
  DrawSetLayer(3.0f);
  DrawSetLayerOnce(12.0f);
  EXPECT_EQ(State().default_layer, 3.0f);
  EXPECT_EQ(State().current_layer, 12.0f);

  // No cell has a negative size, so -1 shows that an output was left unwritten.
  float width = -1.0f;
  float height = -1.0f;
  DrawGetCellSize(nullptr, nullptr);
  DrawGetCellSize(&width, nullptr);
  EXPECT_EQ(width, DrawGetCellWidth());
  EXPECT_EQ(height, -1.0f);
  DrawGetCellSize(nullptr, &height);
  EXPECT_EQ(height, DrawGetCellHeight());
  EXPECT_EQ(width, static_cast<float>((*FontTable)[0].cell_width.get()));
}

}  // namespace
}  // namespace korvend::text::test
