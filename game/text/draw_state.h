#pragma once
// The text drawing records: the DrawState that every text operation works
// on (two of them, one current), the font table's entries, the page sets of
// paged fonts and the character map. Screens, the layout code and the
// formatter all address them by offset, so the layouts are fixed.

#include "game/data/load_request.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::text {

// Line alignment in the mode word (+68); only the exact values act.
inline constexpr uint32_t kAlignLeft = 0;
inline constexpr uint32_t kAlignCentre = 1;
inline constexpr uint32_t kAlignRight = 2;

inline constexpr int kTextBufferLength = 1024;  // both buffers, terminator included

// A page set of a paged font: the texture of each page, the double-byte
// page shape and the first page of each Shift-JIS block (negative: the font
// lacks the block). Pages 0 and 1 hold the single-byte glyphs.
struct GlyphPageSet {
  be_u32 pages;          // u32 textures indexed by page number
  be_i16 page_columns;   // cells per row of a double-byte page
  be_i16 page_rows;      // page columns x page rows cells per page
  int8_t first_page[5];  // blocks 2..6
};
KORVEND_RECORD_SIZE(GlyphPageSet, 13);
KORVEND_FIELD_AT(GlyphPageSet, pages, 0);
KORVEND_FIELD_AT(GlyphPageSet, page_columns, 4);
KORVEND_FIELD_AT(GlyphPageSet, page_rows, 6);
KORVEND_FIELD_AT(GlyphPageSet, first_page, 8);

inline constexpr int kFirstGlyphBlock = 2;  // first_page[0] is block 2's

// One font. A grid font is one image of 16-column cells starting at
// first_code; a paged font names its GlyphPageSet.
struct FontTableEntry {
  be_u32 image_id;  // grid font's image, given to each glyph's DrawItem
  be_u32 reserved_4;
  be_i16 cell_texel_width;
  be_i16 cell_texel_height;
  be_i16 cell_width;   // full-width advance in screen units, before scale
  be_i16 cell_height;  // line height in screen units, before scale
  be_u32 first_code;   // character code of cell 0 of a grid font
  be_u32 reserved_20;
  GuestPtr<GlyphPageSet> page_set;  // 0 for a grid font
};
KORVEND_RECORD_SIZE(FontTableEntry, 28);
KORVEND_FIELD_AT(FontTableEntry, image_id, 0);
KORVEND_FIELD_AT(FontTableEntry, cell_texel_width, 8);
KORVEND_FIELD_AT(FontTableEntry, cell_texel_height, 10);
KORVEND_FIELD_AT(FontTableEntry, cell_width, 12);
KORVEND_FIELD_AT(FontTableEntry, cell_height, 14);
KORVEND_FIELD_AT(FontTableEntry, first_code, 16);
KORVEND_FIELD_AT(FontTableEntry, page_set, 24);

// Per-character left and right trim in texels (no operation installs one).
struct CharTrim {
  int8_t left;
  int8_t right;
};

struct DrawState {
  be_f32 pen_x;         // left edge of the next glyph
  be_f32 pen_y;         // top of the current line
  be_f32 line_start_x;  // where a newline puts the pen back
  be_f32 line_start_y;  // pen y at the last placement; the box height check measures from it
  be_f32 char_spacing;  // added to every character advance
  be_f32 line_spacing;  // added to every line advance
  be_f32 scale_x;
  be_f32 scale_y;
  be_f32 cell_texel_height;
  be_f32 cell_texel_width;
  be_f32 units_per_texel_x;  // cell width / cell texel width
  be_f32 units_per_texel_y;  // cell height / cell texel height
  be_f32 cell_width;
  be_f32 cell_height;
  be_u32 colour;  // packed colour of every glyph
  be_u32 reserved_60;
  be_f32 glyph_aux_value;  // copied into each glyph's DrawItem +148
  be_u32 mode;             // kAlign*; cleared by every pen placement
  be_u32 saved_colour;
  be_f32 default_layer;  // what current_layer returns to after each string
  be_f32 current_layer;  // its integer part indexes TextLayerTable
  be_i32 font_index;
  GuestPtr<CharTrim> char_metrics;  // indexed by character code; 0
  GuestPtr<FontTableEntry> font;
  be_f32 box_x;
  be_f32 box_y;
  be_f32 box_width;   // right - left, not clamped
  be_f32 box_height;  // bottom - top, not clamped
  uint8_t box_active;
  uint8_t word_wrap;  // 1: lines in a box break only after a space
  char narrow_text[kTextBufferLength];
  uint8_t pad_1138[2];
  be_u16 wide_text[kTextBufferLength];
  be_u16 wide_text_end;  // one unit after wide_text, kept 0
  uint8_t pad_3190[2];
};
KORVEND_RECORD_SIZE(DrawState, 3192);
KORVEND_FIELD_AT(DrawState, pen_x, 0);
KORVEND_FIELD_AT(DrawState, pen_y, 4);
KORVEND_FIELD_AT(DrawState, line_start_x, 8);
KORVEND_FIELD_AT(DrawState, line_start_y, 12);
KORVEND_FIELD_AT(DrawState, char_spacing, 16);
KORVEND_FIELD_AT(DrawState, line_spacing, 20);
KORVEND_FIELD_AT(DrawState, scale_x, 24);
KORVEND_FIELD_AT(DrawState, scale_y, 28);
KORVEND_FIELD_AT(DrawState, cell_texel_height, 32);
KORVEND_FIELD_AT(DrawState, cell_texel_width, 36);
KORVEND_FIELD_AT(DrawState, units_per_texel_x, 40);
KORVEND_FIELD_AT(DrawState, units_per_texel_y, 44);
KORVEND_FIELD_AT(DrawState, cell_width, 48);
KORVEND_FIELD_AT(DrawState, cell_height, 52);
KORVEND_FIELD_AT(DrawState, colour, 56);
KORVEND_FIELD_AT(DrawState, reserved_60, 60);
KORVEND_FIELD_AT(DrawState, glyph_aux_value, 64);
KORVEND_FIELD_AT(DrawState, mode, 68);
KORVEND_FIELD_AT(DrawState, saved_colour, 72);
KORVEND_FIELD_AT(DrawState, default_layer, 76);
KORVEND_FIELD_AT(DrawState, current_layer, 80);
KORVEND_FIELD_AT(DrawState, font_index, 84);
KORVEND_FIELD_AT(DrawState, char_metrics, 88);
KORVEND_FIELD_AT(DrawState, font, 92);
KORVEND_FIELD_AT(DrawState, box_x, 96);
KORVEND_FIELD_AT(DrawState, box_y, 100);
KORVEND_FIELD_AT(DrawState, box_width, 104);
KORVEND_FIELD_AT(DrawState, box_height, 108);
KORVEND_FIELD_AT(DrawState, box_active, 112);
KORVEND_FIELD_AT(DrawState, word_wrap, 113);
KORVEND_FIELD_AT(DrawState, narrow_text, 114);
KORVEND_FIELD_AT(DrawState, wide_text, 1140);
KORVEND_FIELD_AT(DrawState, wide_text_end, 3188);

// The character map: a glyph code (Shift-JIS; up to 0x80FF a single byte in
// the low half) per 16-bit character code, all zero until its file is
// loaded and parsed.
inline constexpr int kTextMapLength = 65536;

struct TextMapRecord {
  data::LoadRequest request;
  uint8_t parsed;  // 1 once the file has been parsed
  uint8_t pad_89;
  be_u16 text_map[kTextMapLength];
};
KORVEND_RECORD_SIZE(TextMapRecord, 131162);
KORVEND_FIELD_AT(TextMapRecord, request, 0);
KORVEND_FIELD_AT(TextMapRecord, parsed, 88);
KORVEND_FIELD_AT(TextMapRecord, text_map, 90);

// The two records form one block; the first is current after set-up and
// nothing switches the pointer afterwards.
extern GuestGlobal<DrawState> gFirstDrawState;
extern GuestGlobal<DrawState> gSecondDrawState;
extern GuestGlobal<GuestPtr<DrawState>> gCurrentDrawState;
extern GuestGlobal<TextMapRecord> gTextMapRecord;

// The record that every text operation works on; inline, as every glyph's
// layout, fit check and pen step reads it.
inline DrawState& CurrentDrawState() { return *gCurrentDrawState->get(); }

}  // namespace korvend::text
