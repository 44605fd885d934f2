#include "game/text/line_breaks.h"

#include <algorithm>
#include <array>

namespace korvend::text {

int32_t IsNoBreakBeforeChar(uint16_t c) {
  // Right single and double quotation marks, ideographic comma and full
  // stop, and the full-width ) , . : ; ] }.
  static constexpr std::array<uint16_t, 11> kClosingMarks = {0x2019, 0x201D, 0x3001, 0x3002, 0xFF09, 0xFF0C,
                                                             0xFF0E, 0xFF1A, 0xFF1B, 0xFF3D, 0xFF5D};
  return std::find(kClosingMarks.begin(), kClosingMarks.end(), c) != kClosingMarks.end() ? 1 : 0;
}

}  // namespace korvend::text
