/*
 * Selecting a font copies its cell metrics from the font table into the current DrawState, where
 * the size queries here and the text layout read them. A selection has to come before the colour,
 * scale, mode, layer or text box is set, since it resets the first four and turns the box off.
 */
#include "game/text/text_font.h"

#include "game/draw/image_constants_draw.h"
#include "game/math/image_constants_math.h"
#include "game/render/frame_record_access.h"
#include "game/text/draw_state.h"
#include "game/text/image_constants_text.h"
#include "platform/runtime/logging.h"

namespace korvend::text {
namespace {

constexpr int32_t kFirstWordWrapFont = 2;
constexpr int32_t kLastWordWrapFont = 5;

}  // namespace

void DrawSelectFont(int32_t n) {
  // Tested before the table is indexed or the record touched, so a refused number leaves the
  // earlier selection whole.
  if (n < 0 || n >= kFontCount) {
    VELA_LOG("text", spdlog::level::warn, "DrawSelectFont: font {} is outside the font table (0..{}); the font stays {}",
             n, kFontCount - 1, static_cast<int32_t>(CurrentDrawState().font_index));
    return;
  }
  DrawState& state = CurrentDrawState();
  FontTableEntry& entry = (*FontTable)[n];
  state.font_index = n;
  state.font = GuestPtrTo(&entry);
  state.colour = 0xFFFFFFFFu;
  state.scale_x = *math::kOne;
  state.scale_y = *math::kOne;
  state.reserved_60 = 0;
  state.mode = kAlignLeft;
  state.default_layer = *draw::kDefaultLayer;
  state.current_layer = *draw::kDefaultLayer;
  state.glyph_aux_value = *math::kZero;
  state.cell_texel_width = static_cast<float>(entry.cell_texel_width.get());
  state.cell_texel_height = static_cast<float>(entry.cell_texel_height.get());
  state.cell_width = static_cast<float>(entry.cell_width.get());
  state.cell_height = static_cast<float>(entry.cell_height.get());
  // Cell units per texel: a cell 24 wide taken from 32 texels gives 0.75, which glyph items
  // multiply by the scale.
  state.units_per_texel_x = state.cell_width.get() / state.cell_texel_width.get();
  state.units_per_texel_y = state.cell_height.get() / state.cell_texel_height.get();
  state.box_active = 0;
  if (n >= kFirstWordWrapFont && n <= kLastWordWrapFont && render::GetFrameRecordWord() != 0) state.word_wrap = 1;
}

// The size is the font's own, without scale_x and scale_y, which the layout applies itself.
void DrawGetCellSize(float* width, float* height) {
  const DrawState& state = CurrentDrawState();
  if (width) *width = state.cell_width;
  if (height) *height = state.cell_height;
}

float DrawGetCellWidth() { return CurrentDrawState().cell_width; }

float DrawGetCellHeight() { return CurrentDrawState().cell_height; }

}  // namespace korvend::text
