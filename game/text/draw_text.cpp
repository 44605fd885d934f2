#include "game/text/draw_text.h"

#include "game/core/float_truncation.h"
#include "game/data/string_utilities.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_submit.h"
#include "game/text/draw_state.h"
#include "game/text/glyph_item.h"
#include "game/text/image_constants_text.h"
#include "game/text/line_breaks.h"
#include "game/text/text_layout.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cmath>

namespace korvend::text {
namespace {

constexpr uint16_t kNewline = 10;

// The draw layer that TextLayerTable gives the current layer selector; a
// selector outside the table is held to its ends.
float TextLayerValue(const DrawState& state) {
  const float selector = state.current_layer;
  const int32_t index = core::TruncateSaturating<int32_t>(selector);
  const int32_t held = std::clamp(index, 0, kTextLayerCount - 1);
  if (held != index || std::isnan(selector)) {
    VELA_LOG("text", spdlog::level::debug, "text layer selector {} is outside 0..{}: {} used", selector,
             kTextLayerCount - 1, held);
  }
  return TextLayerTable.value()[held];
}

// Builds the glyph of `c` in a local item and submits it at once. A glyph
// the font does not have leaves the item without its source rectangle and
// is not submitted.
void DrawGlyph(uint16_t c) {
  const DrawState& state = CurrentDrawState();
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> item(scratch.address());
  draw::InitDrawItemFull(item);
  if (state.font->page_set) {
    BuildGlyphDrawItem(c, item);
  } else {
    BuildGlyphItem(c, item);
  }
  if ((item->flags & draw::kDrawSourceSet) == 0) return;
  draw::SubmitDrawItemOnLayer(item, TextLayerValue(state));
}

// The fit of the word that starts at `p`, tried ahead with the pen, which
// is put back. The word ends at a space, a newline or the end of the text,
// so a space alone is an empty word that fits.
int32_t WordFit(const be_u16* p) {
  DrawState& state = CurrentDrawState();
  const float pen_x = state.pen_x;
  const float pen_y = state.pen_y;
  int32_t fit = kGlyphFits;
  for (; *p != 0 && *p != kNewline && !IsBreakSpace(*p); ++p) {
    fit = CheckGlyphInTextBox(*p);
    if (fit != kGlyphFits) break;
    DrawAdvancePen(*p);
  }
  state.pen_x = pen_x;
  state.pen_y = pen_y;
  return fit;
}

// Moves the pen to the next line for a break. False when that does not move
// it down (a line height of 0 or less): breaking again would never fill the
// box, so the string ends there.
bool BreakLine(DrawState& state) {
  const float before = state.pen_y;
  DrawAdvancePen(kNewline);
  if (state.pen_y > before) return true;
  VELA_LOG("text", spdlog::level::warn, "text box line break leaves pen y at {} (from {}): rest of the string dropped",
           state.pen_y.get(), before);
  return false;
}

}  // namespace

int32_t DrawTextChar(uint16_t c) {
  const int32_t fit = CheckGlyphInTextBox(c);
  if (fit != kGlyphFits) return fit;
  if (data::IsPrintableChar(c) == 0) return kGlyphFits;
  DrawGlyph(c);
  return kGlyphFits;
}

void DrawTextString(GuestPtr<be_u16> text) {
  DrawState& state = CurrentDrawState();
  AlignTextLine(text);
  for (be_u16* p = text.get(); *p != 0;) {
    const uint16_t c = *p;
    const bool word_wrap = state.word_wrap == 1;
    int32_t fit = word_wrap ? WordFit(p) : kGlyphFits;
    if (fit == kGlyphFits) fit = DrawTextChar(c);
    if (fit == kTextBoxFull) break;
    if (fit == kGlyphNeedsNewLine) {
      if (!BreakLine(state)) break;
      if (word_wrap && IsBreakSpace(c)) ++p;
      AlignTextLine(GuestPtrTo(p));
      continue;
    }
    DrawAdvancePen(c);
    ++p;
    if (c == kNewline) AlignTextLine(GuestPtrTo(p));
  }
  state.current_layer = state.default_layer.get();
}

}  // namespace korvend::text
