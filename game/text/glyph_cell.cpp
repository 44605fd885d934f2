/*
 * Turns a character code and its range number into a page and cell. Single-byte ranges use a fixed
 * 16-column grid, while Shift-JIS blocks are numbered linearly and then divided by the page set's
 * own cell count.
 */
#include "game/text/glyph_cell.h"

#include "platform/runtime/logging.h"

namespace korvend::text {
namespace {

// 189 trail bytes, 0x40..0xFC, follow each lead byte.
constexpr int32_t kTrailsPerLead = 189;
constexpr int32_t kFirstTrail = 0x40;

struct GlyphBlock {
  int32_t lead_base;
  // 95 is 0x9F - 0x40, the trail positions passed over before a block that starts at trail 0x9F.
  int32_t skip;  // makes the first code of the block index 0
};
// Blocks 2..6.
constexpr GlyphBlock kGlyphBlocks[] = {{0x81, 0}, {0x88, 95}, {0x98, 95}, {0xE0, 0}, {0xF0, 0}};

void Store(GuestPtr<GlyphCell> out, int32_t page, int32_t column, int32_t row) {
  out->page = page;
  out->column = column;
  out->row = row;
}

// A single-byte glyph: 16 cells a row from `base` on.
void StoreHalfWidth(GuestPtr<GlyphCell> out, int32_t page, int32_t code, int32_t base) {
  const int32_t i = code - base;
  Store(out, page, i & 15, (i >> 4) & 15);
}

}  // namespace

void MapPagedGlyphCell(uint8_t code, uint8_t trail, GuestPtr<GlyphPageSet> layout, int32_t range,
                       GuestPtr<GlyphCell> out) {
  if (range == kHalfWidthRange) return StoreHalfWidth(out, 0, code, 0x20);
  if (range == kHalfWidthKanaRange) return StoreHalfWidth(out, 1, code, 0xA0);
  const int32_t fallback_page = layout->first_page[0];
  // Must precede the first_page lookup, which has entries for ranges 2..6 only.
  if (range < kFirstGlyphBlock || range > kLastGlyphRange) return Store(out, fallback_page, 0, 0);
  const int32_t first = layout->first_page[range - kFirstGlyphBlock];
  if (first < 0) return Store(out, fallback_page, 0, 0);

  const int32_t columns = layout->page_columns;
  const int32_t rows = layout->page_rows;
  // Both counts divide below, so a zero has to leave here.
  if (columns == 0 || rows == 0) {
    VELA_LOG("text", spdlog::level::debug, "glyph page set 0x{:08X} has {} x {} cells: no glyph for 0x{:02X}{:02X}",
             layout.address(), columns, rows, code, trail);
    return Store(out, -1, 0, 0);
  }
  const GlyphBlock& block = kGlyphBlocks[range - kFirstGlyphBlock];
  // Lead 0x89, trail 0x40 in block 3 gives 189 - 95 + 0 = 94; with 16 x 16 cells that is the
  // block's first page, column 14, row 5.
  const int32_t linear = (code - block.lead_base) * kTrailsPerLead - block.skip + trail - kFirstTrail;
  const int32_t per_page = columns * rows;
  const int32_t pages_in = linear / per_page;
  const int32_t within = linear - pages_in * per_page;
  Store(out, first + pages_in, within % columns, within / columns);
}

}  // namespace korvend::text
