/*
 * Turns panel points, text ids and float alphas into calls on the shared text drawing state. Both
 * the packed colours and the corners of a text box get their integers from one saturating
 * truncation. A plain text uses the font, colour and pen that the caller has set. The box helper
 * sets its own colour, box and mode and leaves them set, but puts the spacing back.
 */
#include "game/ui/options_draw.h"

#include "game/core/system_state.h"
#include "game/math/image_constants_math.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_measure.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/ui/image_constants_options.h"
#include "game/ui/options_main_menu.h"
#include "game/ui/panel_points.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <limits>

namespace korvend::ui {
namespace {

// The arrows' alignment around a value's text.
constexpr int32_t kOptionsArrowAlignment = 4;

}  // namespace

OptionsPoint OptionsPanelPoint(UiPanelPtr panel, uint32_t key) {
  const UiPoint point = ReadPanelPoint(panel, key, *math::kZero);
  // The third coordinate of a panel point carries the alpha.
  return {point.x, point.y, point.z};
}

void PlaceOptionsArrows(UiArrowPairPtr arrows, float x, float y, uint32_t text) {
  if (text) {
    UiArrowPairPlaceAroundText(arrows, x, y, kOptionsArrowAlignment, kOptionsHighlightDepth, text);
  } else {
    UiArrowPairHide(arrows);
  }
}

int32_t TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  // As a float this limit is 2147483648, the first value that no longer fits. Converting an
  // out-of-range float or a NaN with a cast is undefined in C++, so those cases return before it.
  if (value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

uint32_t ColourWithAlpha(uint32_t rgb, float alpha) {
  // The alpha is cut to its low byte, not clamped: 127.9 gives 0x7F, but 256.0 gives 0.
  return (static_cast<uint32_t>(TruncateToInt(alpha)) & 0xFFu) << 24 | (rgb & 0xFFFFFFu);
}

void DrawOptionsText(uint32_t format, int32_t id) {
  const uint32_t label = core::GetLocalizedText(id);
  if (label) text::DrawTextFormat(format, text::FormatArg::String(label));
}

void SelectOptionsFont(int32_t font) {
  text::DrawSelectFont(font);
  text::DrawSetLayer(*kOptionsTextScale);
}

void DrawOptionsTextBox(const OptionsBox& box, uint32_t colour, int32_t id, uint32_t mode) {
  const float neutral = *kOptionsNeutral;
  // Set before the measuring, so that the text is measured and drawn under the same spacing.
  text::DrawSetSpacing(neutral, *kOptionsLineSpacing);
  const uint32_t words = core::GetLocalizedText(id);
  float height = 0.0f;
  if (words) text::MeasureWrappedText(GuestPtr<char>(words), &height, box.x1 - box.x0);
  const float centring = *kOptionsCentring;
  const float centre = box.y0 + (box.y1 - box.y0) * centring;
  GuestStackScratch scratch(sizeof(text::TextBoxRect));
  const GuestPtr<text::TextBoxRect> rect(scratch.address());
  rect->left = TruncateToInt(box.x0);
  // With a centring factor of 0.5, a box from y 100 to 200 and a text 40 high, the centre is 150,
  // the top 130 and the bottom 170.
  rect->top = TruncateToInt(centre - height * centring);
  rect->right = TruncateToInt(box.x1);
  // Counted from the truncated top, so the fraction dropped there does not change the height of
  // the rectangle.
  rect->bottom = TruncateToInt(static_cast<float>(rect->top.get()) + height);
  text::DrawSwapColor(colour);
  text::DrawSetTextBox(rect);
  text::DrawSetMode(mode);
  DrawOptionsText(kOptionsBoxFormat.address(), id);
  text::DrawSetSpacing(neutral, neutral);
}

}  // namespace korvend::ui
