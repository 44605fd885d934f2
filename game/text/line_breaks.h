#pragma once
// Where a line of text may break.

#include <cstdint>

namespace korvend::text {

// 1 for the closing punctuation that may not begin a line (it may hang over
// the right edge of a text box by its own width instead), else 0.
int32_t IsNoBreakBeforeChar(uint16_t c);

// The two spaces, 32 and the ideographic space 0x3000: in word-wrap mode
// the only places a line breaks, and a space that breaks it is dropped.
constexpr bool IsBreakSpace(uint16_t c) { return c == 0x20 || c == 0x3000; }

}  // namespace korvend::text
