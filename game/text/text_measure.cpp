#include "game/text/text_measure.h"

#include "game/core/float_truncation.h"
#include "game/data/text_conversion.h"
#include "game/math/image_constants_math.h"
#include "game/text/draw_state.h"
#include "game/text/line_breaks.h"
#include "game/text/text_layout.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::text {
namespace {

// Characters of 8-bit text that fit the wide buffer before its terminator.
constexpr uint32_t kWideTextCharacters = kTextBufferLength - 1;

bool IsWordWrap(const DrawState& state) { return state.word_wrap == 1; }

void KeepLarger(float& max_x, float x) {
  if (x > max_x) max_x = x;
}

// Converts up to `count` (at most 1,023) characters of `text` into the wide
// buffer and ends it there even when the text runs on, so nothing stale
// from an earlier text is measured after it.
int32_t ConvertIntoWideText(DrawState& state, GuestPtr<char> text, uint32_t count) {
  const GuestPtr<be_u16> wide = GuestPtrTo(&state.wide_text[0]);
  const int32_t converted = data::ConvertToWideString(wide.address(), text.address(), count);
  if (converted == static_cast<int32_t>(count)) wide[count] = 0;
  return converted;
}

// Where a line that cannot hold even its first character or word ends when
// it takes it anyway: after the character, or after the word and the space
// that ends it.
be_u16* PastFirstUnit(be_u16* p, bool word_wrap) {
  if (!word_wrap) return p + 1;
  while (*p != 0 && *p != kCodeNewline && !IsBreakSpace(*p)) ++p;
  return IsBreakSpace(*p) ? p + 1 : p;
}

}  // namespace

void MeasureText(GuestPtr<be_u16> text, float* width, float* height, float* first_width, float* first_height) {
  DrawState& state = CurrentDrawState();
  const float x0 = state.pen_x;
  const float y0 = state.pen_y;
  float max_x = x0;
  bool first = true;
  float first_bottom = y0;
  float first_max = x0;
  for (const be_u16* p = text.get(); *p != 0; ++p) {
    const uint16_t c = *p;
    DrawAdvancePen(c);
    KeepLarger(max_x, state.pen_x);
    if (c == kCodeNewline && first) {
      first_bottom = state.pen_y;
      first_max = max_x;
      first = false;
    }
  }
  DrawAdvancePen(kCodeNewline);
  const float bottom = state.pen_y;
  if (first) {
    first_bottom = bottom;
    first_max = max_x;
  }
  if (width) *width = max_x - x0;
  if (height) *height = bottom - y0;
  if (first_width) *first_width = first_max - x0;
  if (first_height) *first_height = first_bottom - y0;
  state.pen_x = x0;
  state.pen_y = y0;
}

GuestPtr<be_u16> MeasureTextLine(GuestPtr<be_u16> text, float* width, float* height, float max_width) {
  DrawState& state = CurrentDrawState();
  const float x0 = state.pen_x;
  const float y0 = state.pen_y;
  const bool wraps = max_width > *math::kZero;
  const bool word_wrap = IsWordWrap(state);
  float max_x = x0;
  be_u16* end = text.get();
  be_u16* p = text.get();
  for (uint16_t c = *p; c != 0 && c != kCodeNewline; c = *p) {
    if (word_wrap && IsBreakSpace(c)) {
      KeepLarger(max_x, state.pen_x);
      end = p + 1;
    }
    DrawAdvancePen(c);
    if (wraps && IsNoBreakBeforeChar(c) == 0 && state.pen_x - x0 > max_width) break;
    ++p;
    if (!word_wrap) {
      KeepLarger(max_x, state.pen_x);
      end = p;
    } else if (*p == 0 || *p == kCodeNewline) {
      KeepLarger(max_x, state.pen_x);
      end = p;
    }
  }
  DrawAdvancePen(kCodeNewline);
  if (width) *width = max_x - x0;
  if (height) *height = state.pen_y - y0;
  state.pen_x = x0;
  state.pen_y = y0;
  return GuestPtrTo(end);
}

void MeasureWrappedText(GuestPtr<char> text, float* height, float max_width) {
  DrawState& state = CurrentDrawState();
  const int32_t converted = ConvertIntoWideText(state, text, kWideTextCharacters);
  state.wide_text_end = 0;
  if (converted < 0) return;

  const bool word_wrap = IsWordWrap(state);
  float total = *math::kZero;
  be_u16* p = &state.wide_text[0];
  do {
    float line_height = 0.0f;
    be_u16* const start = p;
    p = MeasureTextLine(GuestPtrTo(p), nullptr, &line_height, max_width).get();
    if (p == start && *p != 0 && *p != kCodeNewline) p = PastFirstUnit(p, word_wrap);
    if (*p == kCodeNewline) ++p;
    total += line_height;
  } while (*p != 0);
  if (height) *height = total;
}

void MeasureTextRect(GuestPtr<TextBoxRect> rect, GuestPtr<char> text) {
  if (!rect || !text) return;
  DrawState& state = CurrentDrawState();
  unsigned char saved[sizeof(DrawState)];
  std::memcpy(saved, &state, sizeof(DrawState));

  // The text with its terminator, cut to what the wide buffer holds. A
  // conversion that fails stops at the bad bytes without ending the text, so
  // the units it may write are cleared first.
  const uint32_t count = static_cast<uint32_t>(strnlen(text.get(), kWideTextCharacters - 1)) + 1;
  std::memset(static_cast<void*>(&state.wide_text[0]), 0, (count + 1) * sizeof(be_u16));
  if (ConvertIntoWideText(state, text, count) < 0) {
    VELA_LOG("text", spdlog::level::warn,
             "text at 0x{:08X} holds bytes that are neither UTF-8 nor Shift-JIS: measured up to them",
             text.address());
  }
  const GuestPtr<be_u16> wide = GuestPtrTo(&state.wide_text[0]);
  AlignTextLine(wide);
  float width = 0.0f;
  float height = 0.0f;
  MeasureText(wide, &width, &height, nullptr, nullptr);

  const int32_t x0 = core::TruncateSaturating<int32_t>(state.pen_x);
  const int32_t y0 = core::TruncateSaturating<int32_t>(state.pen_y);
  rect->left = x0;
  rect->top = y0;
  rect->right = core::TruncateSaturating<int32_t>(static_cast<float>(x0) + width);
  rect->bottom = core::TruncateSaturating<int32_t>(static_cast<float>(y0) + height);
  std::memcpy(&state, saved, sizeof(DrawState));
}

}  // namespace korvend::text
