/*
 * Folds each lead byte onto two JIS rows, the trail byte choosing between them.
 */
#include "game/ui/shift_jis.h"

namespace korvend::ui {

uint32_t ShiftJisToJis(uint32_t code) {
  const uint32_t lead = (code >> 8) & 0xFF;
  const uint32_t trail = code & 0xFF;
  const bool lead_valid = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF);
  const bool trail_valid = trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
  if (code > 0xFFFF || !lead_valid || !trail_valid) return 0;
  const uint32_t adjust = lead < 0xA0 ? 0xE1 : 0x161;
  uint32_t row = 2 * lead - adjust;
  uint32_t column = 0;
  // 0x889F: row 0x110 - 0xE1 + 1 = 0x30, column 0x9F - 0x7E = 0x21, giving 0x3021.
  if (trail > 0x9E) {
    row += 1;
    column = trail - 0x7E;
  } else {
    column = trail - 0x1F - (trail >= 0x80 ? 1 : 0);
  }
  return (row << 8) | column;
}

}  // namespace korvend::ui
