/*
 * Builds the draw item of a grid-font glyph from the current DrawState and its font.
 * BuildGlyphItem sets kDrawSourceSet along with the cell's rectangle, and DropGlyphOutsideSheet
 * takes the flag away again when the loaded sheet is too small, which is how DrawGlyph learns not
 * to submit the item.
 */
#include "game/text/glyph_item.h"

#include "game/draw/asset_slots.h"
#include "game/draw/texture_table.h"
#include "game/math/image_constants_math.h"
#include "game/text/draw_state.h"
#include "platform/runtime/logging.h"

#include <mutex>
#include <set>

namespace korvend::text {

void BuildGlyphItem(uint16_t c, GuestPtr<draw::DrawItem> item) {
  const DrawState& state = CurrentDrawState();
  const FontTableEntry& font = *state.font.get();
  // With first code 0x20, code 0x41 is cell 33: column 1, row 2. Code 0x1F becomes -1, and the
  // masks wrap it to column 15, row 15.
  const int32_t cell = static_cast<int32_t>(uint32_t{c} - font.first_code);
  const int32_t column = cell & 15;
  const int32_t row = (cell >> 4) & 15;
  // A glyph with a left trim starts that much left of the pen.
  const float trim = state.char_metrics
                         ? static_cast<float>(state.char_metrics[c].left) * state.units_per_texel_x * state.scale_x
                         : float{math::kZero.value()};

  // Has to come before the field writes below, as it initialises the item afresh.
  draw::InitDrawItem(item);
  draw::DrawItem& glyph = *item.get();
  glyph.image_id = font.image_id.get();
  glyph.flags |= draw::kDrawSourceSet;
  const int32_t texel_width = font.cell_texel_width;
  const int32_t texel_height = font.cell_texel_height;
  const float left = static_cast<float>(column * texel_width);
  const float top = static_cast<float>(row * texel_height);
  glyph.source[0] = left;
  glyph.source[1] = top;
  glyph.source[2] = left + static_cast<float>(texel_width);
  glyph.source[3] = top + static_cast<float>(texel_height);
  // Texels to screen units: a 16-texel cell with a cell width of 24 has 1.5 units per texel, so at
  // scale 1 it covers 24 units.
  glyph.scale[0] = state.scale_x * state.units_per_texel_x;
  glyph.scale[1] = state.scale_y * state.units_per_texel_y;
  glyph.position[0] = state.pen_x - trim;
  glyph.position[1] = state.pen_y.get();
  glyph.colour = state.colour.get();
  glyph.shear[0] = state.glyph_aux_value.get();
  DropGlyphOutsideSheet(item);
}

void DropGlyphOutsideSheet(GuestPtr<draw::DrawItem> item) {
  draw::DrawItem& glyph = *item.get();
  const uint32_t texture = draw::GetImageTexture(glyph.image_id);
  // Without a texture there is no sheet size to compare with.
  if (texture == 0) return;
  const draw::PackTexture& sheet = *GuestRecord<draw::PackTexture>(texture);
  const float width = static_cast<float>(int16_t{sheet.width});
  const float height = static_cast<float>(int16_t{sheet.height});
  // The far edges are exclusive, so a cell ending exactly at the sheet's edge fits: column 15 of
  // 16-texel cells ends at 256 on a 256-texel sheet.
  if (glyph.source[2] <= width && glyph.source[3] <= height) return;
  glyph.flags = glyph.flags & ~draw::kDrawSourceSet;
  static std::mutex lock;
  static std::set<uint32_t> logged;
  // The set of logged ids is shared by all callers, so the lookup and insert happen under the
  // lock.
  std::lock_guard guard(lock);
  if (logged.insert(glyph.image_id).second) {
    VELA_LOG("text", spdlog::level::err,
             "glyph sheet of image 0x{:08X} is {} x {} texels, smaller than its font's cells: glyphs past it are not "
             "drawn (first: cell to {} x {})",
             uint32_t{glyph.image_id}, width, height, float{glyph.source[2]}, float{glyph.source[3]});
  }
}

}  // namespace korvend::text
