/*
 * Turns panel parts into coordinates and text placement. DrawCentredMessage reads two parts,
 * measures the wrapped message between them and passes the resulting rectangle to the text box
 * setter before drawing.
 */
#include "game/ui/panel_points.h"

#include "game/core/float_truncation.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_measure.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/ui/image_constants_ui.h"
#include "generated/default/guest_thread.h"

namespace korvend::ui {
namespace {

constexpr uint32_t kCentredMode = 1;

}  // namespace

UiPoint ReadPanelPoint(UiPanelPtr panel, uint32_t key, float preset) {
  GuestStackScratch scratch(3 * sizeof(be_f32));
  const GuestPtr<be_f32> buffer(scratch.address());
  // The result of UiPanelGetPoint is not tested; filling the buffer first is what gives a missing
  // part its preset.
  for (int i = 0; i < 3; ++i) buffer.get()[i] = preset;
  UiPanelGetPoint(panel, buffer, key);
  return {buffer.get()[0], buffer.get()[1], buffer.get()[2]};
}

void SetTextBoxBetween(UiPoint a, UiPoint b) {
  GuestStackScratch scratch(sizeof(text::TextBoxRect));
  const GuestPtr<text::TextBoxRect> box(scratch.address());
  // Truncation goes toward zero, so 12.9 becomes 12 and -0.5 becomes 0; values beyond the int32
  // range stop at its ends.
  box->left = core::TruncateSaturating<int32_t>(a.x);
  box->top = core::TruncateSaturating<int32_t>(a.y);
  box->right = core::TruncateSaturating<int32_t>(b.x);
  box->bottom = core::TruncateSaturating<int32_t>(b.y);
  text::DrawSetTextBox(box);
}

void DrawCentredMessage(UiPanelPtr panel, uint32_t message, const CentredMessage& look) {
  const UiPoint a = ReadPanelPoint(panel, look.part_a, *kDefaultPointValue);
  const UiPoint b = ReadPanelPoint(panel, look.part_b, *kDefaultPointValue);
  // Selected before measuring, because wrapping and height depend on the font.
  text::DrawSelectFont(look.font);
  float height = 0.0f;
  text::MeasureWrappedText(GuestPtr<char>(message), &height, b.x - a.x);
  const float k = look.centring;
  // With a.y 100, b.y 200, centring 0.5 and height 40, top is 100 + 50 - 20 = 130 and the box ends
  // at 170.
  const float top = a.y + (b.y - a.y) * k - height * k;
  SetTextBoxBetween({a.x, top, 0.0f}, {b.x, top + height, 0.0f});
  text::DrawSetLayerOnce(look.scale);
  text::DrawSetMode(kCentredMode);
  text::DrawTextFormat(look.format, text::FormatArg::String(message));
}

}  // namespace korvend::ui
