/*
 * Lays text out character by character on the current DrawState. DrawAdvancePen sets how far each
 * character moves the pen; the measuring functions replay it, and AlignTextLine uses their widths
 * to place a line. CheckGlyphInTextBox and BuildGlyphDrawItem only read the state, so for each
 * character they have to run before the pen moves past it. In paged fonts both widths and cells
 * come from the character map, which must be loaded first.
 */
#include "game/text/text_layout.h"

#include "game/data/string_utilities.h"
#include "game/math/image_constants_math.h"
#include "game/text/draw_state.h"
#include "game/text/draw_text.h"
#include "game/text/glyph_cell.h"
#include "game/text/glyph_item.h"
#include "game/text/image_constants_text.h"
#include "game/text/line_breaks.h"
#include "game/text/text_measure.h"
#include "generated/default/guest_thread.h"

#include <iterator>

namespace korvend::text {
namespace {

constexpr uint16_t kFirstDoubleByteGlyph = 0x8100;

// A character without a map entry reads as 0, so a paged font treats it as a one-byte code: half a
// cell wide and taken from the fixed cell in row 14.
uint16_t GlyphCode(uint16_t c) { return gTextMapRecord->text_map[c]; }

bool IsPagedFont(const DrawState& state) { return state.font && state.font->page_set; }

// Half-width glyphs of a paged font (one-byte glyph codes) take half a cell.
float WidthFactor(const DrawState& state, uint16_t c) {
  if (IsPagedFont(state) && (GlyphCode(c) >> 8) < 0x80) return *math::kCentringFactor;
  return *math::kOne;
}

float AdvanceUnit(const DrawState& state) { return state.cell_width * state.scale_x; }

// One-byte glyph codes: pages 0 and 1 hold 32..126 and 160..223; any other
// takes a fixed cell of page 0.
void MapHalfWidthGlyph(uint8_t code, GuestPtr<GlyphPageSet> set, GuestPtr<GlyphCell> cell) {
  if (code >= 32 && code <= 126) return MapPagedGlyphCell(code, 0, set, kHalfWidthRange, cell);
  if (code >= 160 && code <= 223) return MapPagedGlyphCell(code, 0, set, kHalfWidthKanaRange, cell);
  cell->page = 0;
  cell->column = 0;
  cell->row = 14;
}

struct GlyphRange {
  uint16_t first;
  uint16_t last;
};
// Ranges 2..6.
constexpr GlyphRange kGlyphRanges[] = {
    {0x8140, 0x84BE}, {0x889F, 0x9872}, {0x989F, 0x9FFC}, {0xE040, 0xEAA4}, {0xF040, 0xF14F}};

void MapFullWidthGlyph(uint16_t glyph, GuestPtr<GlyphPageSet> set, GuestPtr<GlyphCell> cell) {
  for (int32_t k = 0; k < static_cast<int32_t>(std::size(kGlyphRanges)); ++k) {
    if (glyph >= kGlyphRanges[k].first && glyph <= kGlyphRanges[k].last) {
      // The code is split into its two bytes: 0x889F lies in the second range, so k is 1 and the
      // call gets 0x88, 0x9F and the block after the first.
      return MapPagedGlyphCell(glyph >> 8, glyph & 0xFF, set, kFirstGlyphBlock + k, cell);
    }
  }
  // A double-byte code between the ranges, such as 0x8800, is looked up as the pair 0, 0 of the
  // first block.
  MapPagedGlyphCell(0, 0, set, kFirstGlyphBlock, cell);
}

// Alignment of the line: a leading code 2 or 3, else the mode word; only
// exactly centre or right act.
uint32_t LineAlignment(uint16_t first, uint32_t mode) {
  if (first == kCodeCentreLine) return kAlignCentre;
  if (first == kCodeRightLine) return kAlignRight;
  return mode;
}

}  // namespace

void DrawAdvancePen(uint16_t c) {
  DrawState& state = CurrentDrawState();
  const float unit = AdvanceUnit(state);
  const float spacing = state.char_spacing;
  switch (c) {
    case kCodeTab:
      // The tab scales the character spacing along with the cell; the other advances add the
      // spacing once, unscaled.
      state.pen_x = state.pen_x + (unit + spacing) * *kTabAdvanceScale;
      return;
    case kCodeHalfSpace:
      state.pen_x = state.pen_x + (unit * *math::kCentringFactor + spacing);
      return;
    case kCodeNarrowSpace:
      state.pen_x = state.pen_x + (unit * *kCode4AdvanceScale + spacing);
      return;
    case kCodeNewline:
      // Back to the line start, not to the x that alignment chose, so each new line has to be
      // aligned again.
      state.pen_x = state.line_start_x.get();
      state.pen_y = state.pen_y + (state.cell_height * state.scale_y + state.line_spacing);
      return;
    default:
      if (data::IsPrintableChar(c)) state.pen_x = state.pen_x + (WidthFactor(state, c) * unit + spacing);
      return;
  }
}

void AlignTextLine(GuestPtr<be_u16> line) {
  const uint16_t first = line[0];
  if (first == 0) return;
  DrawState& state = CurrentDrawState();
  const uint32_t align = LineAlignment(first, state.mode);
  if (align != kAlignCentre && align != kAlignRight) return;

  const float half = *math::kCentringFactor;
  if (state.box_active) {
    float width = 0.0f;
    // The box width is passed as the limit, so only the part of the text that fits on this line is
    // aligned, not the whole string.
    MeasureTextLine(line, &width, nullptr, state.box_width);
    state.pen_x = align == kAlignCentre ? (state.box_x + state.box_width * half) - width * half
                                        : (state.box_x + state.box_width) - width;
    return;
  }
  float width = 0.0f;
  float first_width = 0.0f;
  MeasureText(line, &width, nullptr, &first_width, nullptr);
  if (align == kAlignCentre) {
    state.pen_x = state.line_start_x - width * half;
    // The width is that of the widest line, so the difference is given back to place the first
    // line by its own width: around x 300 with widths 120 and 80, 300 - 60 + 20 = 260, which is
    // 300 - 40.
    if (width > first_width) state.pen_x = state.pen_x + (width - first_width) * half;
  } else {
    state.pen_x = state.line_start_x - width;
    if (width > first_width) state.pen_x = state.pen_x + (width - first_width);
  }
}

int32_t CheckGlyphInTextBox(uint16_t c) {
  const DrawState& state = CurrentDrawState();
  if (!state.box_active || c == kCodeNewline || !data::IsPrintableChar(c)) return kGlyphFits;
  // Height is tested before width, and from the line start y, which a newline does not move. A
  // glyph that needs a new line can therefore be answered with a full box once that newline has
  // been taken.
  if (state.pen_y + state.cell_height * state.scale_y - state.line_start_y > state.box_height) return kTextBoxFull;

  const float advance = WidthFactor(state, c) * state.cell_width * state.scale_x;
  const float used = state.pen_x + advance - state.line_start_x;
  if (used <= state.box_width) return kGlyphFits;
  // The allowance is one advance in total. In a box 200 wide with advances of 20, a closing mark
  // ending at 215 stays on the line, but a second one ending at 235 breaks it.
  if (IsNoBreakBeforeChar(c) && used <= state.box_width + advance) return kGlyphFits;
  return kGlyphNeedsNewLine;
}

void BuildGlyphDrawItem(uint16_t c, GuestPtr<draw::DrawItem> item) {
  const DrawState& state = CurrentDrawState();
  if (!IsPagedFont(state)) return;
  const GuestPtr<GlyphPageSet> set = state.font->page_set;
  const uint16_t glyph = GlyphCode(c);

  GuestStackScratch scratch(sizeof(GlyphCell));
  const GuestPtr<GlyphCell> cell{scratch.address()};
  if (glyph < kFirstDoubleByteGlyph) {
    MapHalfWidthGlyph(glyph & 0xFF, set, cell);
  } else {
    MapFullWidthGlyph(glyph, set, cell);
  }
  const int32_t page = cell->page;
  if (page < 0) return;

  // Cells on pages 0 and 1 are half as wide, so columns count in half cells there: with 24 texels
  // to a cell, column 3 spans 36 to 48 on page 0 but 72 to 96 on page 2.
  const float f = page <= 1 ? *math::kCentringFactor : *math::kOne;
  const float glyph_width = static_cast<float>(state.font->cell_texel_width.get()) * f;
  const float texel_height = state.cell_texel_height;
  draw::DrawItem& glyph_item = *item.get();
  glyph_item.image_id = GuestPtr<be_u32>(set->pages)[page].get();
  // Or-ed in so that flags already set on the item survive.
  glyph_item.flags |= draw::kDrawSourceSet;
  const float left = static_cast<float>(cell->column) * glyph_width;
  const float top = static_cast<float>(cell->row) * texel_height;
  glyph_item.source[0] = left;
  glyph_item.source[1] = top;
  glyph_item.source[2] = left + glyph_width;
  glyph_item.source[3] = top + texel_height;
  glyph_item.scale[0] = state.units_per_texel_x * state.scale_x;
  glyph_item.scale[1] = state.scale_y * state.units_per_texel_y;
  glyph_item.position[0] = state.pen_x.get();
  glyph_item.position[1] = state.pen_y.get();
  glyph_item.colour = state.colour.get();
  glyph_item.shear[0] = state.glyph_aux_value.get();
  DropGlyphOutsideSheet(item);
}

}  // namespace korvend::text
