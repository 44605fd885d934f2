// Any text reaches the layout code from localised data files: whatever its
// bytes, width and alignment, measuring, wrapping and aligning end, and
// write nothing outside the current DrawState; measuring a rectangle leaves
// the record as it was.
//
// Input: a settings byte (bit 0 word wrap, bit 1 a text box, bits 2-3 the
// mode word, bit 4 adds 0x100 to it), a width byte (in units of 4; 0 turns
// wrapping off), then the text, read as 8-bit text and as 16-bit codes.

#include "fuzz_guest_memory.h"
#include "game/text/draw_state.h"
#include "game/text/image_constants_text.h"
#include "game/text/text_font.h"
#include "game/text/text_layout.h"
#include "game/text/text_measure.h"
#include "game/text/text_pen.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace korvend;
using namespace korvend::text;

namespace {

// The paged font with a map of half-width ASCII, full-width glyphs of every
// block and a few codes of no block, so that both advance widths and
// missing glyphs occur.
void PrepareFont() {
  static const bool ready = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    fuzz::CommitRegions();
    // Text that is neither UTF-8 nor Shift-JIS is logged each time it is
    // measured; at the fuzzer's pace the log would fill the disk.
    vela::SetLogLevel(vela::RegisterLogCategory("text"), spdlog::level::off);
    for (uint32_t c = 0; c < kTextMapLength; ++c) {
      uint16_t glyph = static_cast<uint16_t>(c);
      if (c >= 0x80) glyph = static_cast<uint16_t>(0x8140 + c % 0x7000);
      gTextMapRecord->text_map[c] = glyph;
    }
    return true;
  }();
  (void)ready;
  std::memset(static_cast<void*>(gFirstDrawState.get()), 0, 2 * sizeof(DrawState));
  *gCurrentDrawState = GuestPtrTo(gFirstDrawState.get());
  DrawSelectFont(kPagedFont);
}

void Settle(uint8_t settings) {
  DrawState& state = *gFirstDrawState;
  state.pen_x = 40.0f;
  state.pen_y = 30.0f;
  state.line_start_x = 40.0f;
  state.line_start_y = 30.0f;
  state.word_wrap = settings & 1;
  state.box_active = (settings >> 1) & 1;
  state.box_x = 40.0f;
  state.box_y = 30.0f;
  state.box_width = 300.0f;
  state.box_height = 200.0f;
  state.mode = ((settings >> 2) & 3) | (settings & 0x10 ? 0x100u : 0u);
}

std::vector<uint8_t> Bytes(const void* at, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(at);
  return {bytes, bytes + size};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > fuzz::kRegionSize / 4) return 0;
  PrepareFont();
  const uint8_t settings = data[0];
  const float width = 4.0f * data[1];
  data += 2;
  size -= 2;

  // One block: the 8-bit text, then the same bytes as 16-bit codes, each
  // with its terminator.
  std::vector<uint8_t> input(data, data + size);
  input.push_back(0);
  const size_t wide_at = input.size() + input.size() % 2;
  input.resize(wide_at);
  input.insert(input.end(), data, data + size - size % 2);
  input.insert(input.end(), 2, 0);
  const uint32_t narrow = fuzz::PlaceInput(input.data(), input.size());
  const uint32_t wide = narrow + static_cast<uint32_t>(wide_at);

  const std::vector<uint8_t> second = Bytes(gSecondDrawState.get(), sizeof(DrawState));
  Settle(settings);
  float height = 0.0f;
  MeasureWrappedText(GuestPtr<char>(narrow), &height, width);

  Settle(settings);
  const std::vector<uint8_t> first = Bytes(gFirstDrawState.get(), sizeof(DrawState));
  const GuestPtr<TextBoxRect> rect(fuzz::OutputBuffer(sizeof(TextBoxRect)));
  MeasureTextRect(rect, GuestPtr<char>(narrow));
  if (Bytes(gFirstDrawState.get(), sizeof(DrawState)) != first) std::abort();

  Settle(settings);
  AlignTextLine(GuestPtr<be_u16>(wide));
  if (gFirstDrawState->pen_y != 30.0f) std::abort();
  if (Bytes(gSecondDrawState.get(), sizeof(DrawState)) != second) std::abort();
  return 0;
}
