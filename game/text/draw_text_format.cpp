#include "game/text/draw_text_format.h"

#include "game/data/text_conversion.h"
#include "game/data/text_format.h"
#include "game/text/draw_state.h"
#include "game/text/draw_text.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::text {

void DrawTextFormatV(uint32_t format, FormatArgs args) {
  DrawState& state = CurrentDrawState();
  const uint32_t narrow = GuestPtrTo(&state.narrow_text[0]).address();
  const GuestPtr<be_u16> wide = GuestPtrTo(&state.wide_text[0]);
  data::FormatToBufferV(narrow, kTextBufferLength, format, args);
  const size_t length = strnlen(state.narrow_text, kTextBufferLength - 1);
  // A conversion that fails stops at the bad character without ending the
  // wide text, so the units it may write are cleared first: the text then
  // ends where the bad bytes begin (also a character cut at the length limit).
  std::memset(static_cast<void*>(wide.get()), 0, (length + 1) * sizeof(be_u16));
  if (data::ConvertToWideString(wide.address(), narrow, static_cast<uint32_t>(length + 1)) < 0) {
    VELA_LOG("text", spdlog::level::warn,
             "formatted text of {} bytes holds bytes that are neither UTF-8 nor Shift-JIS: drawn up to them", length);
  }
  DrawTextString(wide);
}

}  // namespace korvend::text
