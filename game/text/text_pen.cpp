/*
 * Turns a caller's coordinates into the pen and the line start, from which newlines, alignment and
 * the box test later work. The placements here all go through DrawSetPenAligned, which also clears
 * the mode and turns the box off; DrawSetTextBox therefore switches its box on only after placing
 * the pen.
 */
#include "game/text/text_pen.h"

#include "game/math/image_constants_math.h"
#include "game/score/view_settings.h"
#include "game/text/draw_state.h"
#include "game/text/image_constants_text.h"

#include <cmath>

namespace korvend::text {
namespace {

constexpr int32_t kLastAnchoredFont = 2;

// The anchor code of a coordinate; a value out of int32 range (or NaN)
// carries none.
int32_t AnchorCode(float v) {
  // Written as a negated range test so that NaN, which fails both comparisons, is caught too;
  // converting such values to int32_t would be undefined.
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
  return static_cast<int32_t>(v) & kAnchorBits;
}

// view x centring factor + ((v - code) - bias), the product and sum fused.
float CentreAnchored(float v, int32_t code, float view) {
  // For v = 65636 the code 0x10000 is 65536, which leaves 100; a view 1280 wide then gives 640 +
  // 100 less the bias.
  const float offset = (v - static_cast<float>(code)) - *kAnchorBias;
  return std::fma(view, *math::kCentringFactor, offset);
}

float EdgeAnchored(float v, int32_t code, float view) {
  const float offset = (v - static_cast<float>(code)) - *kAnchorBias;
  return view + offset;
}

float ResolveX(float x) {
  const int32_t code = AnchorCode(x);
  // The code has to match exactly: other anchor bits, such as a vertical code passed as x, return
  // the coordinate unchanged with the code still in it.
  if (code == kAnchorCentreX) return CentreAnchored(x, code, score::GetViewWidth());
  if (code == kAnchorRight) return EdgeAnchored(x, code, score::GetViewWidth());
  return x;
}

float ResolveY(float y) {
  const int32_t code = AnchorCode(y);
  if (code == kAnchorCentreY) return CentreAnchored(y, code, score::GetViewHeight());
  if (code == kAnchorBottom) return EdgeAnchored(y, code, score::GetViewHeight());
  return y;
}

}  // namespace

void DrawSetPenAligned(float x, float y) {
  DrawState& state = CurrentDrawState();
  state.mode = kAlignLeft;
  const float threshold = *kAnchorThreshold;
  // One coordinate above the threshold sends both through; one without a code comes back as it
  // was.
  if (state.font_index <= kLastAnchoredFont && (x > threshold || y > threshold)) {
    x = ResolveX(x);
    y = ResolveY(y);
  }
  state.pen_x = x;
  state.line_start_x = x;
  state.pen_y = y;
  state.line_start_y = y;
  state.box_active = 0;
}

void DrawSetPen(float x, float y) { DrawSetPenAligned(x, y); }

void DrawMovePen(float dx, float dy) {
  const DrawState& state = CurrentDrawState();
  // The line start moves along with the pen, so a later newline returns to the moved x.
  DrawSetPenAligned(state.pen_x + dx, state.pen_y + dy);
}

void DrawSetTextBox(GuestPtr<TextBoxRect> rect) {
  const int32_t left = rect->left;
  const int32_t top = rect->top;
  DrawState& state = CurrentDrawState();
  state.box_x = static_cast<float>(left);
  state.box_y = static_cast<float>(top);
  // Taken wide so that edges far apart cannot overflow.
  state.box_width = static_cast<float>(int64_t{rect->right} - left);
  state.box_height = static_cast<float>(int64_t{rect->bottom} - top);
  DrawSetPenAligned(static_cast<float>(left), static_cast<float>(top));
  state.box_active = 1;
}

void DrawSetMode(uint32_t mode) { CurrentDrawState().mode = mode; }

}  // namespace korvend::text
