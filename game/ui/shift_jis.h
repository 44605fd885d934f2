#pragma once
// The first step of the text path's multibyte conversion: one two-byte
// Shift-JIS code to the row and column of JIS X 0208.

#include <cstdint>

namespace korvend::ui {

// `code`: lead byte in bits 8-15, trail byte in bits 0-7. The JIS code (row
// in bits 8-15, column in bits 0-7), or 0 for a code that is not a valid
// two-byte Shift-JIS code.
uint32_t ShiftJisToJis(uint32_t code);

}  // namespace korvend::ui
